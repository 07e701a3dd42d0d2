#pragma once
#include <cstdint>
#include <vector>

#include "common/count.h"
#include "stat/figures/gap_maxima.h"
#include "stat/replay/lap_hits.h"

// A day of N spins of every seed: the run `drawone -sS -nN` (or drawtwo's) is the window of N
// spins of the lap from the seed's place, so what each of the 65,536 days holds is counted by
// lookups in the lap's hits: its hits by two binary searches, its longest dry spell by a range
// maximum over the gaps. A dry spell counts the spins since the day's start or the last hit, the
// hitting spin included as in the programs' intervals; the one still open at the day's end counts
// the spins it has reached.

// A lap's hits and the maxima of their gaps, for days of any length.
struct LapDays {
    LapHits lap;
    GapMaxima maxima;
};

LapDays index_lap_days(LapHits lap);

struct SeedDays {
    Count spins = 0;  // a day's
    std::vector<std::uint32_t> hits;     // by seed
    std::vector<std::uint32_t> longest;  // by seed: the day's longest dry spell
    // The same in increasing order, for the counts of days below.
    std::vector<std::uint32_t> hits_in_order;
    std::vector<std::uint32_t> longest_in_order;
};

// Days of 1 to the lap's spins; a day longer than the lap would repeat it.
SeedDays count_seed_days(const LapDays& days, Count spins);

Count days_without_hit(const SeedDays& days);
Count days_with_at_most_hits(const SeedDays& days, Count hits);
Count days_with_spell_at_least(const SeedDays& days, Count spins);
double mean_hits(const SeedDays& days);
// The smallest number of hits that at least `share` of the days have at most.
Count hits_quantile(const SeedDays& days, double share);
