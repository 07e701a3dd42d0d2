#pragma once
#include <array>
#include <vector>

#include "common/count.h"
#include "stat/pool/interval_counts.h"
#include "stat/figures/law.h"

// The quantiles shown, in thousandths: the median, 90 %, 99 % and 99.9 %.
inline constexpr std::array<Count, 4> kQuantilesPerMille = {500, 900, 990, 999};

// The tail is shown from these multiples of the odds on: 200, 400, ... 2000 spins at 1/200, and
// from the lengths the user names.
inline constexpr std::array<Count, 7> kTailOddsMultiples = {1, 2, 3, 4, 5, 7, 10};

// Pearson's test compares counts in bins cut at the law's quantiles for 5 %, 10 %, ... 95 %, so
// that the law puts one twentieth of the intervals into each; below this many intervals some
// bins would expect fewer than five, and the chi-square law would no longer hold.
inline constexpr int kFitBins = 20;
inline constexpr Count kFewestIntervalsForFit = 100;

struct TailRow {
    Count at_least;       // intervals of at least this many spins
    Count count;
    double observed_share;
    double law_share;
};

struct FitTest {
    double chi_square = 0;
    int degrees_of_freedom = 0;  // the bins less one; fewer bins when a small odds merges them
    double p_value = 0;
};

struct Statistics {
    Count intervals = 0;
    Count spins = 0;
    double mean = 0;
    double standard_deviation = 0;  // of the sample, over n - 1
    bool has_deviation = false;     // a single interval has none
    std::array<Count, kQuantilesPerMille.size()> quantiles{};
    std::array<Count, kQuantilesPerMille.size()> law_quantiles{};
    Count longest = 0;
    Count expected_longest = 0;
    double longest_chance = 0;  // that the longest of as many intervals of the law reaches it
    std::vector<TailRow> tail;  // in increasing length
    bool has_fit = false;  // enough intervals for the test
    FitTest fit;
};

// Everything the report shows, for at least one interval, with tail rows for the lengths in
// `named_tails` beside the usual ones.
Statistics compute_statistics(const Law& law, const IntervalCounts& counts,
                              const std::vector<Count>& named_tails = {});

// The tail lengths shown: the multiples of the odds and the named ones, each once, in order.
std::vector<Count> tail_lengths(const Law& law, const std::vector<Count>& named_tails);

// Whether two samples come from one law, whatever it is: Pearson's test of homogeneity over the
// same bins as the test of fit, with the counts both samples put in each bin as the expectation.
// For at least kFewestIntervalsForFit intervals in each.
FitTest compute_homogeneity(const Law& law, const IntervalCounts& first,
                            const IntervalCounts& second);

// The chance that a chi-square variable of so many degrees of freedom reaches `chi_square`.
double chi_square_p_value(double chi_square, int degrees_of_freedom);
