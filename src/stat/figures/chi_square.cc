#include "stat/figures/chi_square.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <vector>

#include "stat/figures/quiet_policy.h"

namespace {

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

}  // namespace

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

double chi_square_p_value(double chi_square, int degrees_of_freedom)
{
    boost::math::chi_squared_distribution<double, QuietPolicy<>> distribution(degrees_of_freedom);
    return boost::math::cdf(boost::math::complement(distribution, chi_square));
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
