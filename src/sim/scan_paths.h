#pragma once
#include <cstdint>

#include "common/run_options.h"

// The fast kernel looks at generator outputs in blocks, one block at a time, on whichever
// instruction set the processor has. A scan ends where the exact rules need the plain loop or
// the caller: at a hit, near the end of the budget, or before a second draw it cannot see.

enum class ScanEnd {
    hit,              // the last spin counted hit
    budget_near,      // fewer outputs ahead than spins left: the rest goes spin by spin
    second_draw_due,  // a first stage passed; the second draw has not been made yet
};

struct ScanResult {
    std::uint32_t state;  // the generator state where the scan ended
    Count spins;          // spins completed, the hitting one included
    ScanEnd end;
};

// One scan per vector instruction set. `budget` (at least 1) bounds the spins; each is defined for
// both lotteries in its own file, built for that instruction set.
template <class Lottery>
ScanResult scan_avx2(std::uint32_t state, Count budget);
template <class Lottery>
ScanResult scan_avx512(std::uint32_t state, Count budget);
