#include "stat/read/parsers.h"

#include <array>
#include <cstddef>

#include "common/results_layout.h"
#include "stat/read/fields.h"

namespace {

// kTotalsNoAverage right-aligned in the average's column.
bool is_no_average(std::string_view text)
{
    std::string_view mark = kTotalsNoAverage;
    std::size_t padding = static_cast<std::size_t>(kAverageWidth) - mark.size();
    return text.size() == padding + mark.size() && text.find_first_not_of(' ') == padding &&
           text.substr(padding) == mark;
}

void read_average_value(TotalsLine& totals)
{
    totals.no_average = is_no_average(totals.value);
    std::array<Field, 1> field;
    std::size_t count;
    totals.average_read = split_fields(totals.value, field, count) && read_average(field[0], true);
    if (totals.average_read)
        totals.average = field[0].text;
}

}  // namespace

Parsed parse_totals_line(std::string_view line)
{
    for (const TotalsLabel& totals_label : kTotalsLabels) {
        std::string_view value = line;
        std::optional<LabelEncoding> encoding = strip_label(value, totals_label.label);
        if (!encoding)
            continue;
        TotalsLine totals;
        totals.item = totals_label.item;
        totals.encoding = *encoding;
        totals.value = value;
        if (totals.item == TotalsItem::average)
            read_average_value(totals);
        else
            totals.count_read = parse_count(value, totals.count);
        return totals;
    }
    return std::nullopt;
}
