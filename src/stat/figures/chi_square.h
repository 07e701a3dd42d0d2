#pragma once
#include "common/count.h"
#include "stat/figures/law.h"
#include "stat/pool/interval_counts.h"

// Pearson's chi-square tests over bins of equal chance under the law: of the fit of a sample to
// the law, and of the homogeneity of two samples.

// Pearson's test compares counts in bins cut at the law's quantiles for 5 %, 10 %, ... 95 %, so
// that the law puts one twentieth of the intervals into each; below this many intervals some
// bins would expect fewer than five, and the chi-square law would no longer hold.
inline constexpr int kFitBins = 20;
inline constexpr Count kFewestIntervalsForFit = 100;

struct FitTest {
    double chi_square = 0;
    int degrees_of_freedom = 0;  // the bins less one; fewer bins when a small odds merges them
    double p_value = 0;
};

// The test of fit of a sample of at least kFewestIntervalsForFit intervals to the law.
FitTest compute_fit(const Law& law, const CountsInOrder& sorted, Count intervals);

// Whether two samples come from one law, whatever it is: Pearson's test of homogeneity over the
// same bins as the test of fit, with the counts both samples put in each bin as the expectation.
// For at least kFewestIntervalsForFit intervals in each.
FitTest compute_homogeneity(const Law& law, const IntervalCounts& first,
                            const IntervalCounts& second);

// The chance that a chi-square variable of so many degrees of freedom reaches `chi_square`.
double chi_square_p_value(double chi_square, int degrees_of_freedom);
