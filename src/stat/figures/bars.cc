/*
 * Sorts intervals into equal bars and sets beside each count the one the law expects.
 * count_in_bars sizes both series from shown_spins, so the longest interval still has a bar; the
 * width must be above zero.
 */
#include "stat/figures/bars.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr double kShownUpToShare = 0.001;  // at least up to the law's 99.9 % quantile

}  // namespace

Count shown_spins(const Law& law, const IntervalCounts& counts)
{
    return std::max(counts.longest, law_quantile(law, kShownUpToShare));
}

Count divide_rounding_up(Count dividend, Count divisor)
{
    return dividend / divisor + (dividend % divisor != 0 ? 1 : 0);
}

Count readable_width(Count least)
{
    // Candidates rise as 1, 2, 5, 10, 20, 50, so the first that reaches the least is the smallest:
    // 30 gives 50.
    for (Count power = 1;; power *= 10)
        for (Count multiple : {1, 2, 5})
            if (multiple * power >= least)
                return multiple * power;
}

Bars count_in_bars(const Law& law, const IntervalCounts& counts, Count width)
{
    Count bars = divide_rounding_up(shown_spins(law, counts), width);
    Bars result{width, std::vector<Count>(static_cast<std::size_t>(bars), 0),
                std::vector<double>(static_cast<std::size_t>(bars), 0)};
    // Bars start at 1 spin, hence the minus one: at width 50, value 50 falls in bar 0 and 51 in
    // bar 1.
    for (const ValueCount& entry : CountsInOrder(counts))
        result.observed[static_cast<std::size_t>((entry.value - 1) / width)] += entry.count;
    double n = static_cast<double>(counts.intervals);
    // In floating point: the end of the last bar may lie beyond 2^63.
    double bar_width = static_cast<double>(width);
    for (Count bar = 0; bar < bars; ++bar)
        result.expected[static_cast<std::size_t>(bar)] =
            n * (share_longer_than(law, static_cast<double>(bar) * bar_width) -
                 share_longer_than(law, static_cast<double>(bar + 1) * bar_width));
    return result;
}
