#pragma once
#include "common/run_options.h"
#include "sim/lottery.h"

// The run spins in batches: a kernel spins until a spin budget or a hit budget is used up and
// hands back every hit of the stretch at once, so that its state stays in registers across hits.

// The vector kernels take the generator's outputs in blocks of this many, a step of their loop.
inline constexpr int kBlockOutputs = 64;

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
// fast kernel makes the last spins of a budget. `batch` holds what was made before, and
// `second_draw_due` a two-stage spin whose first stage passed but whose second draw is still to
// come. The outputs are taken one by one, as spinning does, but made two at a time from one
// state, which halves the chain of multiplications that each output would otherwise wait for.
template <class Lottery>
SpinBatch spin_one_by_one(RandomSource& source, BatchBudget budget, HitList& hits,
                          SpinBatch batch = {}, bool second_draw_due = false)
{
    constexpr bool kTwoStages = requires { Lottery::second_stage_passes(0u); };
    // Takes the output of `next`, the state after `before`; true when the batch ends, `end` then
    // being the state it ends at: `before` when the spin budget ran out before this output.
    auto batch_ends = [&](std::uint32_t before, std::uint32_t next, std::uint32_t& end) {
        if (!second_draw_due && batch.spins == budget.spins) {
            end = before;
            return true;
        }
        std::uint32_t value = output_of_state(next);
        if (value >= kDrawRange)
            return false;
        end = next;
        if constexpr (kTwoStages) {
            if (second_draw_due) {
                second_draw_due = false;
                return Lottery::second_stage_passes(value) && add_hit(batch, hits, budget.hits);
            }
            ++batch.spins;
            second_draw_due = Lottery::first_stage_passes(value);
            return false;
        } else {
            ++batch.spins;
            return Lottery::hits(value) && add_hit(batch, hits, budget.hits);
        }
    };
    std::uint32_t state = source.state;
    for (;;) {
        std::uint32_t first = next_state(state);
        std::uint32_t second = state_after_next(state);
        std::uint32_t end;
        if (batch_ends(state, first, end) || batch_ends(first, second, end)) {
            source.state = end;
            return batch;
        }
        state = second;
    }
}

// The kernels, widest instruction set last; scalar is the plain loop, which no block kernel
// without vector units beats. All give the same results; the tests and the benchmark run each
// one the processor supports.
enum class KernelPath { scalar, avx2, avx512 };

bool kernel_path_supported(KernelPath path);
// The run asks once and spins on that path to its end: the widest the processor runs, or the one
// the build chose if the processor runs it, else the widest below that one it runs.
KernelPath kernel_path_for_run();

// Spins until `budget.spins` spins or `budget.hits` hits have been made, whichever comes first,
// and leaves the source exactly where spinning one by one would. Each edition builds its own.
template <class Lottery>
SpinBatch spin_batch(KernelPath path, RandomSource& source, BatchBudget budget, HitList& hits);
