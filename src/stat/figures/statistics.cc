/*
 * Sets what was observed in a set of intervals beside what the law predicts: moments, quantiles,
 * tail shares and, given enough intervals, a fit test. compute_statistics puts the counts in order
 * once, and its helpers walk that list, weighting each value by its count instead of expanding the
 * intervals. There must be at least one interval, because the mean and the shares divide by their
 * number.
 */
#include "stat/figures/statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr Count kPerMille = 1000;

// The smallest observed k with at least `per_mille` thousandths of the intervals at or below it.
Count observed_quantile(const CountsInOrder& sorted, Count intervals, Count per_mille)
{
    // per_mille * intervals / 1000 rounded up, split so that no product can overflow.
    Count needed = intervals / kPerMille * per_mille +
                   (intervals % kPerMille * per_mille + kPerMille - 1) / kPerMille;
    // For 2500 intervals at 999 thousandths this is 2 * 999 + (500 * 999 + 999) / 1000 = 1998 +
    // 500 = 2498, which is 2497.5 rounded up.
    Count at_or_below = 0;
    Count value = 0;
    for (const ValueCount& entry : sorted) {
        at_or_below += entry.count;
        value = entry.value;
        // The values increase, so the first one to bring the running total up to the need is the
        // smallest that qualifies.
        if (at_or_below >= needed)
            break;
    }
    return value;
}

Count count_at_least(const CountsInOrder& sorted, Count k)
{
    Count count = 0;
    for (const ValueCount& entry : sorted)
        if (entry.value >= k)
            count += entry.count;
    return count;
}

// Reads the intervals and spins from `statistics`, so both must be set before the call.
void compute_moments(const CountsInOrder& sorted, Statistics& statistics)
{
    long double n = static_cast<long double>(statistics.intervals);
    long double mean = static_cast<long double>(statistics.spins) / n;
    long double squares = 0;
    for (const ValueCount& entry : sorted) {
        long double deviation = static_cast<long double>(entry.value) - mean;
        squares += static_cast<long double>(entry.count) * deviation * deviation;
    }
    statistics.mean = static_cast<double>(mean);
    // A single interval would make the divisor n - 1 zero; the deviation then keeps its initial 0.
    statistics.has_deviation = statistics.intervals > 1;
    if (statistics.has_deviation)
        statistics.standard_deviation = static_cast<double>(std::sqrt(squares / (n - 1)));
}

}  // namespace

std::vector<Count> tail_lengths(const Law& law, const std::vector<Count>& named_tails)
{
    std::vector<Count> lengths = named_tails;
    for (Count multiple : kTailOddsMultiples)
        lengths.push_back(nearest_spin(static_cast<double>(multiple) * law.odds));
    std::sort(lengths.begin(), lengths.end());
    // unique drops only neighbouring equals, hence the sort first. At odds of 200, a named 400
    // meets the multiple 2 * 200 and leaves one row.
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

Statistics compute_statistics(const Law& law, const IntervalCounts& counts,
                              const std::vector<Count>& named_tails)
{
    CountsInOrder sorted(counts);
    Statistics statistics;
    statistics.intervals = counts.intervals;
    statistics.spins = counts.spins;
    statistics.longest = counts.longest;
    statistics.law_median_longest = median_longest(law, counts.intervals);
    statistics.longest_chance = chance_longest_reaches(law, counts.intervals, counts.longest);
    compute_moments(sorted, statistics);
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i) {
        Count per_mille = kQuantilesPerMille[i];
        statistics.quantiles[i] = observed_quantile(sorted, counts.intervals, per_mille);
        // The law is asked by the share left above the quantile: 990 thousandths gives 10 / 1000 =
        // 0.01.
        double share_above = static_cast<double>(kPerMille - per_mille) / kPerMille;
        statistics.law_quantiles[i] = law_quantile(law, share_above);
    }
    for (Count length : tail_lengths(law, named_tails)) {
        TailRow& row = statistics.tail.emplace_back();
        row.at_least = length;
        row.count = count_at_least(sorted, row.at_least);
        row.observed_share =
            static_cast<double>(row.count) / static_cast<double>(counts.intervals);
        // Lengths are whole spins, so at least 200 is the same as longer than 199.
        row.law_share = share_longer_than(law, static_cast<double>(row.at_least - 1));
    }
    statistics.has_fit = counts.intervals >= kFewestIntervalsForFit;
    if (statistics.has_fit)
        statistics.fit = compute_fit(law, sorted, counts.intervals);
    return statistics;
}
