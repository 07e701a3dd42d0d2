#pragma once
#include <vector>

#include "common/count.h"
#include "stat/replay/replay.h"

// A brief file's lines are few, a line a thousand hits, and its run is all the replay's time, so
// they are held until the run's end and followed then, in one pass of the run from its start
// that also counts its intervals, which the lines lack. The pass goes over the run's first lap at
// most: a run comes back to its seed's place after a lap of the cycle and parses on from there as
// it began, so that its spins at hit h + L are those at hit h and the lap's spins, L the lap's
// hits (cycle_tables.h), for every hit h. A lap's hits are no multiple of 1000, so the lines past
// the first lap fall at other places of it than the lines of the first lap: the pass notes the
// spins at each place a line asks for, and the lines of every lap are held against those.

struct HeldBriefLine {
    Count hits;  // a multiple of 1000
    Count spins;
    Count line;  // of the file
};

// The run's end as the totals give it; without the totals, its last line's hit.
struct BriefEnd {
    Count hits = 0;
    Count spins = 0;
    Count longest = -1;  // -1 without the totals
};

// What the pass made of one run.
struct BriefPass {
    bool fits = true;
    Count failed_line = 0;  // the first line the run does not write; 0 for the totals'
    // The whole laps between the run's last hit and the place of the first lap where it falls.
    Count laps = 0;
    // A run whose hits pass its first hit's place again holds every interval of the lap whole,
    // each once; the intervals of a shorter one are counted, by length.
    bool whole_lap = false;
    std::vector<Count> counts;
};

// Follows the points, in the order of their hits, and the end with `run`, which is replayed from
// its start; it is left at its last hit, or at the place of the first lap where that falls.
BriefPass follow_brief_run(Replay& run, const std::vector<HeldBriefLine>& points, const BriefEnd& end);
