#pragma once
#include <string>
#include <vector>

#include "stat/pool/interval_counts.h"
#include "stat/pool/lap_windows.h"
#include "stat/replay/file_replay.h"

// The pooling of the files read. Every run is a window of the generator's cycle, so the runs of
// one program may hold the same hits: a file that is a shorter copy of another's run, a window
// that starts inside another, a run longer than the cycle that comes round to its own start.
// The pooled intervals are those of the windows merged, each hit of the cycle counted once, and
// the pooled spins those the merged windows cover.
//
// Where two windows overlap, the hits of one are the other's. drawtwo's runs could parse the same
// outputs differently, one taking an output as a first draw that another takes as a second; but
// every run starts at a seed's place on the cycle, and the output there, of the seed's own state,
// is 0 (its bits 16 to 30 are clear): a drawn output that fails the first stage, after which every
// run starts a spin. So a run that passes another's start parses on from there as that one does,
// and a run longer than the cycle parses its second lap as its first (lap_windows.h).

// What pooling says of each file's run, for the report: `same_as` names the file that holds the
// same run further, whose intervals alone are counted, and `hits` are the file's; `shared`, the
// hits it shares with the runs of the files before it; and whether it covers the generator's
// whole cycle, which it repeats past that.
struct SharedHits {
    std::string with;
    Count hits;
};

struct RunNote {
    FileRun run;
    std::string same_as;
    Count hits = 0;
    std::vector<SharedHits> shared;
    bool longer_than_cycle = false;
};

struct ReadFile {
    FileRun run;
    IntervalCounts counts;
};

bool names_one_run(const FileRun& run);
// A file replayed that gave no result line to follow (an empty file, a FIFO stopped before its
// writer came, a last line cut off): no run is named, and none need be, as it holds no hit.
bool holds_no_results(const FileRun& run);

// What the files pooled hold: the intervals and the spins, those after each run's last hit that
// its file states included; a note of each file's run; and, where every file names its run, the
// windows of each program merged, with the files whose counts they may take. The counts of a file
// whose run is not named are given to the pool.
struct Pool {
    IntervalCounts counts;
    Count spins = 0;
    std::vector<RunNote> notes;
    bool runs_named = true;
    std::vector<LapWindow> merged[kProgramCount];
    std::vector<ReadFile> files;
};

// Pools the files; false if they hold more than 2^63 - 1 spins.
bool pool_runs(std::vector<ReadFile> files, Pool& pool);

// Adds to `counts` the intervals of a merged window's hits that lie in `kept`, stretches of
// run_hits_of's in its order: the file's own where it is one file's window and all its hits are
// kept, the lap's where it covers the lap, and else those of its run, replayed. False if the
// spins would pass 2^63 - 1.
bool add_window_hits(const LapWindow& window, Program program, const std::vector<ReadFile>& files,
                     const std::vector<HitStretch>& kept, IntervalCounts& counts);
