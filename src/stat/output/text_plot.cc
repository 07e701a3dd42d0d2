#include "stat/output/text_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/text_encoding.h"
#include "stat/figures/bars.h"

namespace {

constexpr int kBarColumns = 50;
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

// "201-400", or a single spin count for rows one spin wide, right-aligned to the widest.
std::string row_label(Count first, Count width, int digits)
{
    char label[64];
    if (width == 1)
        std::snprintf(label, sizeof label, "%*lld", 2 * digits + 1, first);
    else
        std::snprintf(label, sizeof label, "%*lld-%*lld", digits, first, digits, first + width - 1);
    return label;
}

}  // namespace

void write_text_plot(std::FILE* out, const Law& law, const IntervalCounts& counts)
{
    Bars bars = count_in_bars(law, counts, row_width(shown_spins(law, counts)));
    double top = kScaleFloor * 2;
    for (std::size_t row = 0; row < bars.observed.size(); ++row)
        top = std::max({top, static_cast<double>(bars.observed[row]), bars.expected[row]});
    std::size_t rows = rows_shown(bars, top);
    int digits = static_cast<int>(std::to_string(bars.width * static_cast<Count>(rows)).size());

    std::fputs("\n", out);
    std::fprintf(out, encoded<"はまり（回転）と度数（対数目盛、%cが実測、%cが理論）\n">, kObservedMark,
                 kLawMark);
    for (std::size_t row = 0; row < rows; ++row)
        std::fprintf(out, "%s %s %lld\n",
                     row_label(bars.width * static_cast<Count>(row) + 1, bars.width, digits).c_str(),
                     bar_of(bars.observed[row], bars.expected[row], top).c_str(),
                     bars.observed[row]);
}
