#pragma once
#include <cstddef>
#include <vector>

#include "common/count.h"
#include "stat/pool/interval_counts.h"
#include "stat/replay/file_replay.h"

// Every run of a program is a window of its lap: it begins at its seed's place, and from there
// parses the generator's outputs as the lap does (cycle_tables.h). So a window is counted in the
// lap's spins and hits from seed 0's place, from the tables and the run's own figures, and what
// windows share or cover together is a matter of arithmetic, with no run replayed. A window that
// comes round past the lap's end goes on in the same count beyond it, so that it is one stretch;
// one that reaches round to its own start covers the lap, and is cut to one lap of it.
struct LapWindow {
    Seed seed = 0;          // whose run begins it
    Count start_spins = 0;  // the lap's spins before it, less than the lap's
    Count end_spins = 0;    // the lap's spins to its end, at most one lap after its start
    Count start_hits = 0;   // the lap's hits before it
    Count end_hits = 0;     // and to its end
    std::size_t file = 0;     // the file whose run it is, or that begins it when merged
    std::size_t windows = 1;  // the files' windows merged into it
};

// The lap of a program: its spins and hits.
Count lap_spins(Program program);
Count lap_hits(Program program);

// Every interval of the program's lap, each once (the tables' law of the lap).
IntervalCounts lap_counts(Program program);

// The window of a file's run, which names one run.
LapWindow lap_window(const FileRun& run, std::size_t file);

bool covers_lap(const LapWindow& window, Program program);

// The windows of one program merged where they meet or overlap, in the lap's order, the last one
// merged with the first ones it comes round to.
std::vector<LapWindow> merge_windows(std::vector<LapWindow> windows, Program program);

// The hits two windows of one program share.
Count shared_hits(const LapWindow& one, const LapWindow& other, Program program);

// Hits of the lap, [from, to), counted as the windows count them.
struct HitStretch {
    Count from;
    Count to;
};

// Where the merged windows lie on the lap's hits, as stretches from 0 to the lap's hits, in
// order, none overlapping.
std::vector<HitStretch> lap_stretches(const std::vector<LapWindow>& merged, Program program);

// The hits both sets of stretches hold.
Count common_hits(const std::vector<HitStretch>& one, const std::vector<HitStretch>& other);

// The window's hits in the order its run takes them, as hits of the lap counted from its start on,
// past the lap's end where it comes round: for a window that covers the lap, its run's second
// hit to the one a lap after it, every interval whole.
HitStretch run_hits_of(const LapWindow& window, Program program);

// The stretches of the window's hits, in its run's order, that lie outside `others` (stretches
// from lap_stretches).
std::vector<HitStretch> hits_outside(const LapWindow& window, Program program,
                                     const std::vector<HitStretch>& others);
