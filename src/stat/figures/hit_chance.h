#pragma once
#include "common/count.h"

// The chance of a hit that a sample shows, its hits over its spins, with the exact interval of
// Clopper and Pearson that holds the true chance with at least 95 % confidence: the chances at
// which so many hits or more, and so many or fewer, each come with 2.5 %, from the quantiles of
// the beta law.
struct HitChance {
    double observed = 0;
    double lowest = 0;
    double highest = 0;
};

inline constexpr double kHitChanceConfidence = 0.95;

// For at least one hit in at least as many spins.
HitChance hit_chance(Count hits, Count spins);
