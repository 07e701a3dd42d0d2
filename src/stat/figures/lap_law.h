#pragma once
#include "stat/pool/interval_counts.h"
#include "stat/replay/replay.h"

// The law a run of one of the programs follows in truth: every interval of one lap of the
// generator's cycle, each counted once, as the programs' own kernels parse it (the tables made
// while building). A run is a window of that lap, so its intervals are drawn from these alone,
// and none is ever longer than the lap's longest.
struct LapLaw {
    Program program = Program::drawone;
    IntervalCounts counts;
};

LapLaw lap_law(Program program);

// The share of a lap's intervals that are of `k` spins.
double lap_share_equal_to(const LapLaw& lap, Count k);
// The share of a lap's intervals of `first` to `first + width - 1` spins.
double lap_share_within(const LapLaw& lap, Count first, Count width);
