#pragma once
#include <array>
#include <vector>

#include "common/count.h"
#include "stat/figures/chi_square.h"
#include "stat/figures/law.h"
#include "stat/pool/interval_counts.h"

// The quantiles shown, in thousandths: the median, 90 %, 99 % and 99.9 %.
inline constexpr std::array<Count, 4> kQuantilesPerMille = {500, 900, 990, 999};

// The tail is shown from these multiples of the odds on: 200, 400, ... 2000 spins at 1/200, each
// at the nearest spin, and from the lengths the user names.
inline constexpr std::array<Count, 7> kTailOddsMultiples = {1, 2, 3, 4, 5, 7, 10};

struct TailRow {
    Count at_least;       // intervals of at least this many spins
    Count count;
    double observed_share;
    double law_share;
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
    Count law_median_longest = 0;  // of as many intervals of the law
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
