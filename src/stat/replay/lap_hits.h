#pragma once
#include <cstdint>
#include <vector>

#include "common/count.h"
#include "stat/replay/replay.h"

// Every hit of one lap of the generator's cycle as a program's runs parse it, and where in the lap
// each seed's run begins, so that any seed's first spins are a window of the lap. Every seed's
// place is a spin boundary for every run: the seed's own output is 0, a drawn value that fails
// drawtwo's first stage as well as being a whole spin of drawone, so a run that passes it starts a
// spin after it as the seed's run does. The lap begins at the seed that comes first on the cycle
// and is spun on the fastest kernel from each seed's place to the next, in a few threads.
//
// Memory: 4 bytes a hit, about 42 MB for drawone's 10,485,760 hits and 40 MB for drawtwo's
// 9,987,006, and 256 KB of seed places; while it is spun, each thread's stretch is held beside
// the whole, so about twice that for a moment.
struct LapHits {
    Program program = Program::drawone;
    Count spins = 0;  // in the lap
    // The lap's spins up to each of its hits, the hitting spin included: increasing, from 1 to
    // `spins`. A lap has fewer than 2^32 spins.
    std::vector<std::uint32_t> spins_at;
    // By seed: the lap's spins before the seed's first spin.
    std::vector<std::uint32_t> seed_starts;
};

LapHits spin_lap_hits(Program program);
