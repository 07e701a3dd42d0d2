#pragma once
#include <string>
#include <vector>

#include "stat/pool/interval_counts.h"
#include "stat/replay/file_replay.h"

// The pooling of the files read. Every run is a window of the generator's cycle, so the runs of
// one program may hold the same hits: a file that is a shorter copy of another's run, a window
// that starts inside another, a run longer than the cycle that comes round to its own start.
// The pooled intervals are those of the windows merged, each hit of the cycle counted once.
//
// Where two windows overlap, the hits of one are the other's. drawtwo's runs could parse the same
// outputs differently, one taking an output as a first draw that another takes as a second; but
// every run starts at a seed's place on the cycle, and the output there, of the seed's own state,
// is 0 (its bits 16 to 30 are clear): a drawn output that fails the first stage, after which every
// run starts a spin. So a run that passes another's start parses on from there as that one does,
// and a run longer than the cycle parses its second lap as its first.

// What pooling says of each file's run, for the report: `same_as` names the file that holds the same run
// further, whose intervals alone are counted, and `hits` are the file's; `shared`, the hits it
// shares with the runs of the files before it; and whether it is longer than the generator's
// cycle, which it repeats.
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

// The spins the files state after their runs' last hits, in their totals or a padded last row,
// which the pooled intervals do not hold: of the runs that share no hit with another file's, as
// those of a window that another overlaps lie within that one (a copy's run is held further by
// the file it names), and of none longer than the cycle, which is counted for one lap.
Count spins_after_last_hits(const std::vector<RunNote>& notes);

// Pools the files' intervals into `pooled` and says in the notes what each file shares; false
// if they hold more than 2^63 - 1 spins.
bool pool_runs(const std::vector<ReadFile>& files, IntervalCounts& pooled,
               std::vector<RunNote>& notes);

// Where a run lies on the cycle: from its seed's position, so many outputs.
struct RunWindow {
    Program program;
    Seed seed;
    std::uint64_t outputs;
};

// The hits of `run`, up to `most`, that lie in `other`'s window.
Count shared_hits(const RunWindow& run, Count most, const RunWindow& other);
