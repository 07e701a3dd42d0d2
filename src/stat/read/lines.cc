/*
 * Carries a line across reads and judges a last line without a line feed. keep_partial gathers the
 * pieces; join_partial adds the final one and resets the splitter, also for take_unended_line once
 * the bytes have run out. could_begin_results_line compares such a leftover with the layouts'
 * texts.
 */
#include "stat/read/lines.h"

#include <utility>

#include "common/results_layout.h"
#include "stat/read/label.h"
#include "stat/read/parsers.h"

void keep_partial(LineSplitter& lines, std::string_view bytes)
{
    if (lines.partial_too_long)
        return;
    // From here only the flag is kept, until join_partial clears it.
    if (lines.partial.size() + bytes.size() > kLongestLine) {
        lines.partial_too_long = true;
        lines.partial.clear();
        return;
    }
    lines.partial.append(bytes);
}

Line join_partial(LineSplitter& lines, std::string_view end)
{
    keep_partial(lines, end);
    // The view handed out points into joined, so partial can gather the next line meanwhile.
    std::swap(lines.joined, lines.partial);
    lines.partial.clear();
    Line line{lines.joined, lines.partial_too_long};
    lines.partial_too_long = false;
    return line;
}

std::optional<Line> take_unended_line(LineSplitter& lines)
{
    // A line too long leaves partial empty, so the flag counts too.
    if (lines.partial.empty() && !lines.partial_too_long)
        return std::nullopt;
    return join_partial(lines, {});
}

namespace {

constexpr std::string_view kCharactersOfNumberLines = " 0123456789.:/=-+";

bool begins(std::string_view line, std::string_view whole)
{
    return whole.substr(0, line.size()) == line;
}

bool after_label(std::string_view line, std::string_view label)
{
    return line.substr(0, label.size()) == label &&
           line.find_first_not_of(kCharactersOfNumberLines, label.size()) == std::string_view::npos;
}

}  // namespace

bool could_begin_results_line(std::string_view line)
{
    if (line.find_first_not_of(kCharactersOfNumberLines) == std::string_view::npos)
        return true;
    static const std::string kNumbers = table_column_numbers();
    for (std::string_view headings : {kTableHeadingsLabel.cp932, kTableHeadingsLabel.utf8})
        if (begins(line, kNumbers + std::string(headings)))
            return true;
    // begins matches a cut inside the label, even within a character, as bytes are compared;
    // after_label matches a cut in the value.
    for (const TotalsLabel& totals : kTotalsLabels)
        for (std::string_view text : {totals.label.cp932, totals.label.utf8})
            if (begins(line, text) || after_label(line, text))
                return true;
    return false;
}
