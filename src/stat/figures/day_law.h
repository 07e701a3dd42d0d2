#pragma once
#include "common/count.h"

// The law's answers for a day of N spins that starts with a fresh run, each spin hitting with a
// chance p on its own, p in floating point so that decimal odds (1/319.6) are as exact as they can
// be. The hits H follow Binomial(N, p). A dry spell counts the spins since the day's start or the
// last hit, the hitting spin included as in the programs' intervals, and the one still open at the
// day's end counts the spins it has reached.
struct DayLaw {
    double p;
    Count spins;  // N, at least 1
};

double law_day_without_hit(const DayLaw& day);  // (1 - p)^N
double law_day_mean_hits(const DayLaw& day);    // Np
double law_day_hits_at_most(const DayLaw& day, Count hits);  // P(H <= hits)
// The smallest h with P(H <= h) >= share, 0 < share < 1.
Count law_day_hits_quantile(const DayLaw& day, double share);

// The chance that the day holds a dry spell of at least `spins` spins, by a recursion over the
// day's spins that adds up the chances of where such a spell is first reached, so that a tiny
// chance keeps its precision.
double law_day_spell_at_least(const DayLaw& day, Count spins);
