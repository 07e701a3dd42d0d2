#pragma once
#include "common/count.h"

// The law of the intervals for a hit chance p = 1/odds on every spin, each spin independent:
// geometric, P(interval = k) = p(1 - p)^(k-1).
struct Law {
    double odds;  // as the user gave it, a decimal such as 319.6
    double p;
};

inline constexpr double kProgramsOdds = 200;  // both programs hit with a chance of exactly 1/200
// Odds are given with at most this many decimals, as machines state them (1/319.6, 1/99.9).
inline constexpr int kOddsDecimals = 4;

Law law_for_odds(double odds);

// A length of the law's own that must be whole spins, such as a tail row at twice the odds, at
// the nearest spin: 639 at 1/319.6.
Count nearest_spin(double spins);

// P(interval > k) = (1 - p)^k; k in floating point, as a plot's bars may end beyond 2^63.
double share_longer_than(const Law& law, double k);
// Its common logarithm, which holds the shares too small for a double.
double log10_share_longer_than(const Law& law, double k);
// P(interval = k) = p(1 - p)^(k-1).
double share_equal_to(const Law& law, Count k);
// P(first <= interval < first + width) = (1 - p)^(first-1) (1 - (1 - p)^width), without the
// subtraction of two close shares; share_equal_to for a width of 1.
double share_within(const Law& law, Count first, Count width);

double law_mean(const Law& law);                // 1/p
double law_standard_deviation(const Law& law);  // sqrt(1 - p)/p

// The quantile for 1 - share_above: the smallest k with P(interval > k) <= share_above. Taking
// the share above, not the quantile, spares a subtraction from 1 that would blur small shares.
Count law_quantile(const Law& law, double share_above);

// The median of the longest of n intervals: the smallest k with P(longest <= k) >= 1/2, which
// the law's longest of as many reaches as often as not.
Count median_longest(const Law& law, Count intervals);

// The chance that the longest of n intervals is at least `longest`: 1 - (1 - (1 - p)^(k-1))^n,
// worked out so that neither a small chance nor one close to 1 is lost to rounding.
double chance_longest_reaches(const Law& law, Count intervals, Count longest);
