#pragma once
#include "common/run_options.h"
#include "sim/lottery.h"

// What the spins between two points of interest of the run gave.
struct SpinStretch {
    Count spins;  // spins made, the hitting one included
    bool hit;     // the last spin made was a hit
};

// Spins until the first hit or until `budget` spins (at least 1) have been made, whichever
// comes first. The run does everything else, so this is the only code on the per-spin path.
template <class Lottery>
SpinStretch spin_until_hit(RandomSource& source, Count budget)
{
    for (Count spins = 1;; ++spins) {
        if (Lottery::spin(source))
            return {spins, true};
        if (spins == budget)
            return {spins, false};
    }
}
