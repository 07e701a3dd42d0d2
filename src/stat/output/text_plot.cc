#include "stat/output/text_plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/text_encoding.h"
#include "stat/figures/bars.h"
#include "stat/output/text_cells.h"

namespace {

constexpr int kBarColumns = 50;
// A count beyond these digits is written in exponent form, which leaves the labels room for both
// ends of a row near 2^63 in it.
constexpr int kMostCountWidth = 9;
constexpr char kObservedMark = '#';
constexpr char kLawMark = '|';
// The scale starts at half an interval, so that a single one still shows as a short bar and a
// span where the law expects less than half of one shows no mark.
constexpr double kScaleFloor = 0.5;

// The span of spins of each row: 1, 2 or 5 times a power of ten, as a person reads a scale, and
// wide enough that the rows stay within kMostTextRows.
Count row_width(Count spins)
{
    return readable_width(divide_rounding_up(spins, kMostTextRows));
}

// The column where a count ends on the scale up to `top`; 0 for what lies below the scale.
int column_of(double count, double top)
{
    if (count <= kScaleFloor)
        return 0;
    double share = std::log(count / kScaleFloor) / std::log(top / kScaleFloor);
    return std::clamp(static_cast<int>(std::lround(share * kBarColumns)), 1, kBarColumns);
}

std::string bar_of(Count observed, double expected, double top)
{
    std::string bar(kBarColumns, ' ');
    int observed_end = observed > 0 ? column_of(static_cast<double>(observed), top) : 0;
    std::fill_n(bar.begin(), observed_end, kObservedMark);
    int law_end = column_of(expected, top);
    if (law_end > 0)
        bar[static_cast<std::size_t>(law_end - 1)] = kLawMark;
    return bar;
}

// Rows at the end that would show neither a bar nor a mark are left out: the shown range reaches
// the law's 99.9 % point, far beyond what a small sample or its expectation fills.
std::size_t rows_shown(const Bars& bars, double top)
{
    std::size_t rows = bars.observed.size();
    while (rows > 1 && bars.observed[rows - 1] == 0 && column_of(bars.expected[rows - 1], top) == 0)
        --rows;
    return rows;
}

// The spins a row starts and ends at, unsigned: a row's end may lie beyond 2^63 - 1.
struct RowSpan {
    unsigned long long first;
    unsigned long long last;
};

RowSpan row_span(const Bars& bars, std::size_t row)
{
    unsigned long long width = static_cast<unsigned long long>(bars.width);
    return {width * row + 1, width * (row + 1)};
}

// Each row's label: "201-400", or a single spin count for rows one spin wide, right-aligned to
// the widest; in exponent form where the digits would take more than `room`.
std::vector<std::string> row_labels(const Bars& bars, std::size_t rows, int room)
{
    int digits = static_cast<int>(std::to_string(row_span(bars, rows - 1).last).size());
    bool exponents = 2 * digits + 1 > room;
    int end_room = (room - 1) / 2;
    std::vector<std::string> labels;
    for (std::size_t row = 0; row < rows; ++row) {
        RowSpan span = row_span(bars, row);
        if (exponents)
            labels.push_back(exponent_form(static_cast<double>(span.first), end_room) + "-" +
                             exponent_form(static_cast<double>(span.last), end_room));
        else if (bars.width == 1)
            labels.push_back(formatted("%*llu", 2 * digits + 1, span.first));
        else
            labels.push_back(formatted("%*llu-%*llu", digits, span.first, digits, span.last));
    }
    std::size_t widest = 0;
    for (const std::string& label : labels)
        widest = std::max(widest, label.size());
    for (std::string& label : labels)
        label.insert(0, widest - label.size(), ' ');
    return labels;
}

}  // namespace

void write_text_plot(std::FILE* out, const Law& law, const IntervalCounts& counts)
{
    Bars bars = count_in_bars(law, counts, row_width(shown_spins(law, counts)));
    double top = kScaleFloor * 2;
    for (std::size_t row = 0; row < bars.observed.size(); ++row)
        top = std::max({top, static_cast<double>(bars.observed[row]), bars.expected[row]});
    std::size_t rows = rows_shown(bars, top);
    // The labels take what the bars and the widest count leave of the line.
    std::vector<std::string> row_counts;
    int widest_count = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        row_counts.push_back(fitted_count(bars.observed[row], kMostCountWidth));
        widest_count = std::max(widest_count, static_cast<int>(row_counts.back().size()));
    }
    std::vector<std::string> labels =
        row_labels(bars, rows, kTerminalColumns - kBarColumns - 2 - widest_count);

    std::fputs("\n", out);
    std::fprintf(out, encoded<"はまり（回転）と度数（対数目盛、%cが実測、%cが理論）\n">, kObservedMark,
                 kLawMark);
    for (std::size_t row = 0; row < rows; ++row)
        std::fprintf(out, "%s %s %s\n", labels[row].c_str(),
                     bar_of(bars.observed[row], bars.expected[row], top).c_str(),
                     row_counts[row].c_str());
}
