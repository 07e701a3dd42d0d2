#include "stat/statistics.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <vector>

namespace {

constexpr Count kPerMille = 1000;

// Boost.Math throws on a domain error or an overflow by default; here an error gives a NaN or
// an infinity in the result instead, which the report prints as it is.
using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>>;

// The smallest observed k with at least `per_mille` thousandths of the intervals at or below it.
Count observed_quantile(const CountsInOrder& sorted, Count intervals, Count per_mille)
{
    // per_mille * intervals / 1000 rounded up, split so that no product can overflow.
    Count needed = intervals / kPerMille * per_mille +
                   (intervals % kPerMille * per_mille + kPerMille - 1) / kPerMille;
    Count at_or_below = 0;
    Count value = 0;
    for (const ValueCount& entry : sorted) {
        at_or_below += entry.count;
        value = entry.value;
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
    statistics.has_deviation = statistics.intervals > 1;
    if (statistics.has_deviation)
        statistics.standard_deviation = static_cast<double>(std::sqrt(squares / (n - 1)));
}

// The upper edges of the bins: the law's quantiles for 5 %, 10 %, ... 95 %. At a small odds
// neighbouring quantiles can fall on the same spin; such an edge is taken once, as the bin
// between would be empty for the law and the data alike.
std::vector<Count> fit_bin_edges(const Law& law)
{
    std::vector<Count> edges;
    for (int bin = 1; bin < kFitBins; ++bin) {
        double share_above = static_cast<double>(kFitBins - bin) / kFitBins;
        Count edge = law_quantile(law, share_above);
        if (edges.empty() || edge > edges.back())
            edges.push_back(edge);
    }
    return edges;
}

FitTest compute_fit(const Law& law, const CountsInOrder& sorted, Count intervals)
{
    std::vector<Count> edges = fit_bin_edges(law);
    std::vector<Count> observed(edges.size() + 1, 0);
    std::size_t bin = 0;
    for (const ValueCount& entry : sorted) {
        while (bin < edges.size() && entry.value > edges[bin])
            ++bin;
        observed[bin] += entry.count;
    }
    double n = static_cast<double>(intervals);
    FitTest fit;
    double share_above_lower_edge = 1;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        double share_above_upper_edge = i < edges.size() ? share_longer_than(law, static_cast<double>(edges[i])) : 0;
        double expected = n * (share_above_lower_edge - share_above_upper_edge);
        double difference = static_cast<double>(observed[i]) - expected;
        fit.chi_square += difference * difference / expected;
        share_above_lower_edge = share_above_upper_edge;
    }
    fit.degrees_of_freedom = static_cast<int>(observed.size()) - 1;
    fit.p_value = chi_square_p_value(fit.chi_square, fit.degrees_of_freedom);
    return fit;
}

}  // namespace

double chi_square_p_value(double chi_square, int degrees_of_freedom)
{
    boost::math::chi_squared_distribution<double, QuietPolicy> distribution(degrees_of_freedom);
    return boost::math::cdf(boost::math::complement(distribution, chi_square));
}

Statistics compute_statistics(const Law& law, const IntervalCounts& counts)
{
    CountsInOrder sorted(counts);
    Statistics statistics;
    statistics.intervals = counts.intervals;
    statistics.spins = counts.spins;
    statistics.longest = counts.longest;
    statistics.expected_longest = expected_longest(law, counts.intervals);
    compute_moments(sorted, statistics);
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i) {
        Count per_mille = kQuantilesPerMille[i];
        statistics.quantiles[i] = observed_quantile(sorted, counts.intervals, per_mille);
        double share_above = static_cast<double>(kPerMille - per_mille) / kPerMille;
        statistics.law_quantiles[i] = law_quantile(law, share_above);
    }
    for (std::size_t i = 0; i < kTailOddsMultiples.size(); ++i) {
        TailRow& row = statistics.tail[i];
        row.at_least = kTailOddsMultiples[i] * law.odds;
        row.count = count_at_least(sorted, row.at_least);
        row.observed_share =
            static_cast<double>(row.count) / static_cast<double>(counts.intervals);
        row.law_share = share_longer_than(law, static_cast<double>(row.at_least - 1));
    }
    statistics.has_fit = counts.intervals >= kFewestIntervalsForFit;
    if (statistics.has_fit)
        statistics.fit = compute_fit(law, sorted, counts.intervals);
    return statistics;
}
