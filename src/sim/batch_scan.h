#pragma once
// The logic of the batch kernels that does not depend on the vector unit. Each instruction set's
// header includes it and supplies only its lanes: how the 64 generator states of a block sit in
// vectors, how they advance, and how their outputs become bit masks. Everything here has internal
// linkage, so that the linker can never let a copy built for one instruction set stand in for
// another.
#include <cstdint>

#include "sim/batch_tables.h"
#include "sim/lottery.h"
#include "sim/random_source.h"
#include "sim/spin_kernel.h"

namespace {

// What the lanes compute for one block.
struct BlockMasks {
    OutputMask accepted = 0;             // outputs below kDrawRange, the ones a draw keeps
    OutputMask stages[kMaxStages] = {};  // outputs whose value passes the test of each stage
};

// Builtins rather than <bit>, so that each kernel file gets the instruction its flags allow.
inline Count count_outputs(OutputMask mask)
{
    return __builtin_popcountll(mask);
}

inline int first_output(OutputMask mask)
{
    return __builtin_ctzll(mask);
}

// Bit `output` and all bits below it.
constexpr OutputMask up_to_output(int output)
{
    return ~OutputMask{0} >> (kBlockOutputs - 1 - output);
}

// The spins and hits among the outputs of a block still to be resolved, `live`; exact up to the
// first hit, and past it when `exact_past_hits` says so.
struct Stretch {
    OutputMask spins;      // the outputs that make a spin's first draw
    OutputMask hits;       // the outputs that end a spin with a hit
    bool second_draw_due;  // the last spin's second draw lies past the block
    bool exact_past_hits;  // the masks hold past the first hit as well
};

// drawone: every accepted output is a spin.
inline Stretch resolve(SingleStageLottery, const BlockMasks& masks, OutputMask live, bool)
{
    OutputMask accepted = masks.accepted & live;
    return {accepted, accepted & masks.stages[0], false, true};
}

constexpr OutputMask kEvenOutputs = 0x5555555555555555;

// In a run of passes one after the other, a spin's first draw and its second draw alternate
// from the run's start, a second draw that would pass the first stage being a hit, as the value
// tests check. These are the first draws among `passed` if every run of them in the bits is one
// that the spins make: no rejected output inside a run, no second draw due at its start. Adding
// the starts at even outputs to the passes clears the runs that start there and leaves the
// others, so the sum tells each pass the parity of its run's start.
constexpr OutputMask first_draws_in_runs(OutputMask passed)
{
    OutputMask starts = passed & ~(passed << 1);
    return passed & ((passed + (starts & kEvenOutputs)) ^ kEvenOutputs);
}

// drawtwo: an accepted output is a spin unless it is the second draw of the spin before, one
// whose first stage passed; `second_draw_due` carries such a spin in from the block before.
inline Stretch resolve(TwoStageLottery, const BlockMasks& masks, OutputMask live,
                       bool second_draw_due)
{
    OutputMask accepted = masks.accepted & live;
    OutputMask rejected = ~accepted;
    OutputMask first_draws = first_draws_in_runs(accepted & masks.stages[0]);
    // Each first draw's second draw is the accepted output after it, and the one due from the
    // block before is the first accepted output: a bit one above each, the due one at the
    // bottom, plus the rejected outputs, carries through the rejected outputs where it lands
    // onto the accepted output just after them. A bit that lands on an accepted output stays, as
    // a carry could reach it only from just below it, a rejected output, which no bit lands on
    // but from a first draw. What carries past the block, or the pass that is its last output,
    // is a second draw due in the next block.
    OutputMask draws_after = (first_draws << 1) | OutputMask{second_draw_due};
    OutputMask landed;
    bool carried_out = __builtin_add_overflow(draws_after, rejected, &landed);
    OutputMask second_draws = landed & accepted;
    bool due = carried_out || (first_draws >> (kBlockOutputs - 1)) != 0;
    // The runs taken wrongly are those that start with a second draw: a rejected output inside
    // a run splits it, or a run starts on the draw due. Up to the first hit all is exact even
    // then, as the first second draw taken for a first draw is a hit.
    bool exact = (second_draws & first_draws) == 0;
    return {accepted & ~second_draws, second_draws & masks.stages[1], due, exact};
}

// The bits above `output`; none above the last.
constexpr OutputMask after_output(int output)
{
    return ~up_to_output(output);
}

// The first hit of a stretch, or the block's last output when it has none: the stretch is
// resolved up to there, and the next one starts after it.
inline int end_of_stretch(const Stretch& stretch)
{
    constexpr OutputMask kLastOutput = OutputMask{1} << (kBlockOutputs - 1);
    return first_output(stretch.hits | kLastOutput);
}

// What a block gave when it can be taken whole, without a branch that depends on where its hits
// are. Its hits land in the list whether they count or not, which is why the list has room for
// one more than the budget.
static_assert(sizeof(HitList::spins_at) / sizeof(Count) >= kMostHitsPerBatch + 1);

// The most hits a block taken whole may have.
constexpr int kMostQuickHits = 2;

struct QuickBlock {
    Count spins_to_hit[kMostQuickHits];  // spins up to and including each hit
    Count spins;                         // spins in the whole block
    int hits;
    bool second_draw_due;
    bool settled;  // false: the block must be resolved hit by hit
};

// The lowest set bit and every bit below it; all bits when none is set.
constexpr OutputMask up_to_first(OutputMask mask)
{
    return mask ^ (mask - 1);
}

// A block whose resolution holds past its hits, and that has at most two, is taken whole: the
// spins up to each hit are counted straight from the masks. A block with a third hit, or with a
// hit that makes the masks wrong past it, goes hit by hit, as does the end of a budget.
template <class Lottery>
inline QuickBlock take_block(const BlockMasks& masks, bool second_draw_due)
{
    Stretch whole = resolve(Lottery{}, masks, ~OutputMask{0}, second_draw_due);
    OutputMask later_hits = whole.hits & (whole.hits - 1);
    QuickBlock block;
    block.spins_to_hit[0] = count_outputs(whole.spins & up_to_first(whole.hits));
    block.spins_to_hit[1] = count_outputs(whole.spins & up_to_first(later_hits));
    block.spins = count_outputs(whole.spins);
    block.hits = static_cast<int>(count_outputs(whole.hits));
    block.second_draw_due = whole.second_draw_due;
    block.settled = whole.exact_past_hits && block.hits <= kMostQuickHits;
    return block;
}

// A block that cannot be taken whole, hit by hit, each stretch exact up to its hit; true when
// the batch ends in it.
struct SlowBlock {
    SpinBatch batch;
    bool second_draw_due;
    bool batch_ends;
};

template <class Lottery>
[[gnu::always_inline]] inline SlowBlock resolve_hit_by_hit(const BlockMasks& masks, SlowBlock block,
                                               std::uint32_t block_state, RandomSource& source,
                                               BatchBudget budget, HitList& hits)
{
    SpinBatch& batch = block.batch;
    OutputMask live = ~OutputMask{0};
    for (;;) {
        Stretch stretch = resolve(Lottery{}, masks, live, block.second_draw_due);
        int hit = end_of_stretch(stretch);
        Count spins_to_hit = count_outputs(stretch.spins & up_to_output(hit));
        // The spin budget may run out in this block: the plain loop takes over where the
        // block's outputs still to be resolved begin, a spin boundary or a second draw due.
        if (spins_to_hit >= budget.spins - batch.spins) {
            source.state = jump_state(kJumps.of[count_outputs(~live)], block_state);
            batch = spin_one_by_one<Lottery>(source, budget, hits, batch, block.second_draw_due);
            block.batch_ends = true;
            return block;
        }
        batch.spins += spins_to_hit;
        if (stretch.hits == 0) {
            block.second_draw_due = stretch.second_draw_due;
            return block;
        }
        if (add_hit(batch, hits, budget.hits)) {
            source.state = jump_state(kJumps.of[hit + 1], block_state);
            block.batch_ends = true;
            return block;
        }
        block.second_draw_due = false;
        live = after_output(hit);
    }
}

// The whole batch, given an instruction set's lanes. The lanes live in local variables of the
// instruction set's own function, `next_block`, which yields a block's masks and moves its lanes
// on a block; held in a struct passed around, the compiler would keep them in memory. The state
// before that block, which only a block taken hit by hit needs, comes from the lanes too,
// through `state_before_block`. The loop keeps little else in registers: where the next hit
// goes and where the list's room for the budget ends.
template <class Lottery, class NextBlock, class StateBeforeBlock>
[[gnu::always_inline]] inline SpinBatch scan_blocks(RandomSource& source, BatchBudget budget,
                                                    HitList& hits, NextBlock next_block,
                                                    StateBeforeBlock state_before_block)
{
    SpinBatch batch;
    bool second_draw_due = false;
    Count* next_hit = hits.spins_at;
    Count* const hits_end = hits.spins_at + budget.hits;
    for (;;) {
        // The blocks taken whole, in a loop of their own, so that the compiler gives it the
        // registers and keeps the block taken hit by hit out of it.
        BlockMasks masks;
        for (;;) {
            masks = next_block();
            QuickBlock quick = take_block<Lottery>(masks, second_draw_due);
            Count spins_after = batch.spins + quick.spins;
            // The budgets must outlast the block: the spin that uses one up ends the batch in it.
            if (!quick.settled || spins_after >= budget.spins || next_hit + quick.hits >= hits_end)
                [[unlikely]]
                break;
            next_hit[0] = batch.spins + quick.spins_to_hit[0];
            next_hit[1] = batch.spins + quick.spins_to_hit[1];
            next_hit += quick.hits;
            batch.spins = spins_after;
            second_draw_due = quick.second_draw_due;
        }
        batch.hits = static_cast<int>(next_hit - hits.spins_at);
        SlowBlock slow = resolve_hit_by_hit<Lottery>(masks, {batch, second_draw_due, false},
                                                     state_before_block(), source, budget, hits);
        if (slow.batch_ends)
            return slow.batch;
        batch = slow.batch;
        second_draw_due = slow.second_draw_due;
        next_hit = hits.spins_at + batch.hits;
    }
}

// The batch on an instruction set's lanes: each lane starts at its output of the first block
// and then leaps the lanes' width at a time, one multiply-add, so no lane waits for another.
template <class Lottery, class Lanes>
[[gnu::always_inline]] inline SpinBatch scan_with_lanes(RandomSource& source, BatchBudget budget,
                                                        HitList& hits)
{
    using Vector = typename Lanes::Vector;
    constexpr int kOutputs = kLaneOutputs<Lanes>;
    constexpr const LaneStarts<Lanes>& starts = kLaneStarts<Lanes>;
    const Vector before = Lanes::splat32(source.state);
    Vector state[Lanes::kVectors];
#pragma GCC unroll 8
    for (int vector = 0; vector < Lanes::kVectors; ++vector)
        state[vector] = Lanes::advance(before, Lanes::load(starts.multiplier[vector]),
                                       Lanes::load(starts.increment[vector]));
    const Vector multiplier = Lanes::splat32(kJumps.of[kOutputs].multiplier);
    const Vector increment = Lanes::splat32(kJumps.of[kOutputs].increment);
    auto next_block = [&] {
        BlockMasks masks;
#pragma GCC unroll 2
        for (int first = 0; first < kBlockOutputs; first += kOutputs) {
            Lanes::template add_masks<Lottery>(state, first, masks);
#pragma GCC unroll 8
            for (int vector = 0; vector < Lanes::kVectors; ++vector)
                state[vector] = Lanes::advance(state[vector], multiplier, increment);
        }
        return masks;
    };
    // The lane of the first output holds the state a block and a step after the one before the
    // block just yielded.
    static_assert(Lanes::output_of(0, 0) == 0);
    constexpr StateJump kBackToBlock = inverse(followed_by(kBlockJump, kJumps.of[1]));
    auto state_before_block = [&] { return jump_state(kBackToBlock, Lanes::first_lane(state[0])); };
    return scan_blocks<Lottery>(source, budget, hits, next_block, state_before_block);
}

}  // namespace
