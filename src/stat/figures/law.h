#pragma once
#include "common/count.h"

// The law of the intervals for a hit chance p = 1/odds on every spin, each spin independent:
// geometric, P(interval = k) = p(1 - p)^(k-1).
struct Law {
    Count odds;
    double p;
};

inline constexpr Count kProgramsOdds = 200;  // both programs hit with a chance of exactly 1/200

Law law_for_odds(Count odds);

// P(interval > k) = (1 - p)^k; k in floating point, as a plot's bars may end beyond 2^63.
double share_longer_than(const Law& law, double k);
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

// The k where n(1 - p)^(k-1) = 1, rounded up: the longest of n intervals one may expect.
Count expected_longest(const Law& law, Count intervals);

// The chance that the longest of n intervals is at least `longest`: 1 - (1 - (1 - p)^(k-1))^n,
// worked out so that neither a small chance nor one close to 1 is lost to rounding.
double chance_longest_reaches(const Law& law, Count intervals, Count longest);
