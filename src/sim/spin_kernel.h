#pragma once
#include "common/run_options.h"
#include "sim/lottery.h"

// What the spins between two points of interest of the run gave.
struct SpinStretch {
    Count spins;  // spins made, the hitting one included
    bool hit;     // the last spin made was a hit
};

// The plain loop, one spin at a time. The fast kernels hand it the last few spins of a budget.
template <class Lottery>
SpinStretch spin_one_by_one(RandomSource& source, Count budget)
{
    for (Count spins = 1;; ++spins) {
        if (Lottery::spin(source))
            return {spins, true};
        if (spins == budget)
            return {spins, false};
    }
}

// The kernels, widest instruction set last; scalar is the plain loop, which no block kernel
// without vector units beats. All give the same results; the tests and the benchmark run each
// one the processor supports.
enum class KernelPath { scalar, avx2, avx512 };

bool kernel_path_supported(KernelPath path);
// The run asks once and spins on that path to its end.
KernelPath fastest_kernel_path();

// Spins until the first hit or until `budget` spins (at least 1) have been made, whichever
// comes first, and leaves the source exactly where spinning one by one would. The run does
// everything else, so this is the only code on the per-spin path.
template <class Lottery>
SpinStretch spin_until_hit(KernelPath path, RandomSource& source, Count budget);
