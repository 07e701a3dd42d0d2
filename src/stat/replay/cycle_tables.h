#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/run_options.h"
#include "stat/replay/replay.h"

// What the generator's whole cycle and every seed's run hold, made once while building by
// make_cycle_tables with the programs' own kernels; the table of a lap takes 2^31 outputs, far too
// many for a report on a small file to spin through.

// One lap of the cycle, parsed into spins as every run parses it once the parses have met
// (see make_cycle_tables.cc): every interval of the lap counted once, the one that spans the
// lap's start too.
struct LapTable {
    Count spins;
    Count hits;
    Count longest;
    const Count* counts;  // counts[k]: the lap's intervals of k spins, k from 0 to longest
};

extern const LapTable kLapTables[kProgramCount];

// Counts one interval in `counts` as a lap table holds them, by length.
inline void count_by_length(std::vector<Count>& counts, Count interval)
{
    if (counts.size() <= static_cast<std::size_t>(interval))
        counts.resize(static_cast<std::size_t>(interval) + 1);
    ++counts[static_cast<std::size_t>(interval)];
}

// Each seed's run: its first two intervals, which narrow the seeds of a list or table to one or
// a few at its second interval, and the spins at its thousandth hit, which a brief file gives on
// its first line (kHitsPerBriefLine).
extern const std::uint32_t kFirstIntervals[kProgramCount][kSeedCount];
extern const std::uint32_t kSecondIntervals[kProgramCount][kSeedCount];
extern const std::uint32_t kSpinsAtThousandthHit[kProgramCount][kSeedCount];

// Every run, its program and seed in one number, in the order of its first two intervals, so that
// the runs that begin with two given intervals are found by binary search.
inline std::uint32_t tabled_run(Program program, Seed seed)
{
    return static_cast<std::uint32_t>(program_index(program)) << 16 | seed;
}
inline Program tabled_program(std::uint32_t run)
{
    return kPrograms[run >> 16];
}
inline Seed tabled_seed(std::uint32_t run)
{
    return static_cast<Seed>(run & 0xFFFF);
}
extern const std::uint32_t kRunsByFirstIntervals[kProgramCount * kSeedCount];

// Where each seed's run begins on its program's lap, the lap counted from seed 0's place, which is
// the cycle's first (its state is 0): the lap's spins before the run's first spin, and its hits
// in those spins. So the runs of one program are windows of one line of spins and hits, and what
// two of them share, or all of them cover, is a matter of these figures and the runs' own.
struct SeedPlace {
    std::uint32_t spins;
    std::uint32_t hits;
};
extern const SeedPlace kSeedPlaces[kProgramCount][kSeedCount];
