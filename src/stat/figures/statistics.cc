#include "stat/figures/statistics.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <algorithm>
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

// How many of the intervals fall into each bin below or at each edge, and beyond the last.
std::vector<Count> count_in_bins(const std::vector<Count>& edges, const CountsInOrder& sorted)
{
    std::vector<Count> observed(edges.size() + 1, 0);
    std::size_t bin = 0;
    for (const ValueCount& entry : sorted) {
        while (bin < edges.size() && entry.value > edges[bin])
            ++bin;
        observed[bin] += entry.count;
    }
    return observed;
}

double chi_square_term(Count observed, double expected)
{
    double difference = static_cast<double>(observed) - expected;
    return difference * difference / expected;
}

FitTest compute_fit(const Law& law, const CountsInOrder& sorted, Count intervals)
{
    std::vector<Count> edges = fit_bin_edges(law);
    std::vector<Count> observed = count_in_bins(edges, sorted);
    double n = static_cast<double>(intervals);
    FitTest fit;
    double share_above_lower_edge = 1;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        double share_above_upper_edge = i < edges.size() ? share_longer_than(law, static_cast<double>(edges[i])) : 0;
        double expected = n * (share_above_lower_edge - share_above_upper_edge);
        fit.chi_square += chi_square_term(observed[i], expected);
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

std::vector<Count> tail_lengths(const Law& law, const std::vector<Count>& named_tails)
{
    std::vector<Count> lengths = named_tails;
    for (Count multiple : kTailOddsMultiples)
        lengths.push_back(multiple * law.odds);
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

FitTest compute_homogeneity(const Law& law, const IntervalCounts& first,
                            const IntervalCounts& second)
{
    std::vector<Count> edges = fit_bin_edges(law);
    std::vector<Count> first_bins = count_in_bins(edges, CountsInOrder(first));
    std::vector<Count> second_bins = count_in_bins(edges, CountsInOrder(second));
    double first_share = static_cast<double>(first.intervals) /
                         static_cast<double>(first.intervals + second.intervals);
    FitTest test;
    int bins_used = 0;
    for (std::size_t bin = 0; bin < first_bins.size(); ++bin) {
        Count both = first_bins[bin] + second_bins[bin];
        // A bin that neither sample reaches says nothing about their difference.
        if (both == 0)
            continue;
        ++bins_used;
        double first_expected = static_cast<double>(both) * first_share;
        test.chi_square += chi_square_term(first_bins[bin], first_expected) +
                           chi_square_term(second_bins[bin], static_cast<double>(both) - first_expected);
    }
    test.degrees_of_freedom = bins_used - 1;
    test.p_value = chi_square_p_value(test.chi_square, test.degrees_of_freedom);
    return test;
}

Statistics compute_statistics(const Law& law, const IntervalCounts& counts,
                              const std::vector<Count>& named_tails)
{
    CountsInOrder sorted(counts);
    Statistics statistics;
    statistics.intervals = counts.intervals;
    statistics.spins = counts.spins;
    statistics.longest = counts.longest;
    statistics.expected_longest = expected_longest(law, counts.intervals);
    statistics.longest_chance = chance_longest_reaches(law, counts.intervals, counts.longest);
    compute_moments(sorted, statistics);
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i) {
        Count per_mille = kQuantilesPerMille[i];
        statistics.quantiles[i] = observed_quantile(sorted, counts.intervals, per_mille);
        double share_above = static_cast<double>(kPerMille - per_mille) / kPerMille;
        statistics.law_quantiles[i] = law_quantile(law, share_above);
    }
    for (Count length : tail_lengths(law, named_tails)) {
        TailRow& row = statistics.tail.emplace_back();
        row.at_least = length;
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
