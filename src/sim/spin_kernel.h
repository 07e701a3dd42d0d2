#pragma once
#include "common/run_options.h"
#include "sim/lottery.h"

// The run spins in batches: a kernel spins until a spin budget or a hit budget is used up and
// hands back every hit of the stretch at once, so that its state stays in registers across hits.

// The most hits one batch reports; the list is small enough to live on the run's stack.
inline constexpr int kMostHitsPerBatch = 256;

struct BatchBudget {
    Count spins;  // at least 1
    int hits;     // 1 to kMostHitsPerBatch
};

// Where each hit of a batch fell: the spins of the batch up to it, the hitting one included.
// A kernel may write one entry past its last hit.
struct HitList {
    Count spins_at[kMostHitsPerBatch + 1];
};

struct SpinBatch {
    Count spins = 0;  // spins made
    int hits = 0;     // hits made, in the first entries of the list
};

// Counts the hit of the spin just made; true once the hit budget is used up.
inline bool add_hit(SpinBatch& batch, HitList& list, int hit_budget)
{
    list.spins_at[batch.hits++] = batch.spins;
    return batch.hits == hit_budget;
}

// The plain loop, one spin at a time: the kernel of a processor without vector units, and how a
// fast kernel makes the last spins of a budget. `batch` holds what was made before, and a
// two-stage spin whose first stage passed but whose second draw is still to come.
template <class Lottery>
SpinBatch spin_one_by_one(RandomSource& source, BatchBudget budget, HitList& hits,
                          SpinBatch batch = {}, bool second_draw_due = false)
{
    if constexpr (requires { Lottery::second_stage_hits(source); })
        if (second_draw_due && Lottery::second_stage_hits(source) && add_hit(batch, hits, budget.hits))
            return batch;
    while (batch.spins != budget.spins) {
        ++batch.spins;
        if (Lottery::spin(source) && add_hit(batch, hits, budget.hits))
            return batch;
    }
    return batch;
}

// The kernels, widest instruction set last; scalar is the plain loop, which no block kernel
// without vector units beats. All give the same results; the tests and the benchmark run each
// one the processor supports.
enum class KernelPath { scalar, avx2, avx512 };

bool kernel_path_supported(KernelPath path);
// The run asks once and spins on that path to its end.
KernelPath fastest_kernel_path();

// Spins until `budget.spins` spins or `budget.hits` hits have been made, whichever comes first,
// and leaves the source exactly where spinning one by one would. Each edition builds its own.
template <class Lottery>
SpinBatch spin_batch(KernelPath path, RandomSource& source, BatchBudget budget, HitList& hits);
