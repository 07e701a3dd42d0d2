#pragma once
// The logic of the fast kernels that does not depend on the vector unit. Each kernel file
// includes it with its own compiler flags and supplies only the step that turns 64 generator
// states into bit masks. Everything here has internal linkage, so that the linker can never let
// a copy built for one instruction set stand in for another.
#include <cstdint>

#include "sim/lottery.h"
#include "sim/random_source.h"
#include "sim/scan_paths.h"

namespace {

// A block is 64 consecutive generator outputs, one bit each in a mask, bit i for output i.
constexpr int kBlockOutputs = 64;
using OutputMask = std::uint64_t;

// The state k steps on is multiplier * state + increment (mod 2^32), with constants that depend
// only on k; so the outputs of a block need no chain from one to the next.
struct StateJump {
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;
};

constexpr std::uint32_t jump_state(StateJump jump, std::uint32_t state)
{
    return jump.multiplier * state + jump.increment;
}

// kJumps.of[k] advances a state by k steps, for k = 0 to a whole block.
struct JumpTable {
    StateJump of[kBlockOutputs + 1];
};

constexpr JumpTable make_jump_table()
{
    JumpTable table{};
    for (int steps = 1; steps <= kBlockOutputs; ++steps) {
        StateJump before = table.of[steps - 1];
        table.of[steps] = {before.multiplier * kGeneratorMultiplier,
                           before.increment * kGeneratorMultiplier + kGeneratorIncrement};
    }
    return table;
}

constexpr JumpTable kJumps = make_jump_table();

// Output i of a block comes from the state i + 1 steps after the state before the block; laid
// out as two arrays so that vector code loads the constants of consecutive outputs at once.
struct OutputJumps {
    std::uint32_t multiplier[kBlockOutputs];
    std::uint32_t increment[kBlockOutputs];
};

constexpr OutputJumps make_output_jumps()
{
    OutputJumps jumps{};
    for (int output = 0; output < kBlockOutputs; ++output) {
        jumps.multiplier[output] = kJumps.of[output + 1].multiplier;
        jumps.increment[output] = kJumps.of[output + 1].increment;
    }
    return jumps;
}

alignas(64) constexpr OutputJumps kOutputJumps = make_output_jumps();

// "output % divisor == remainder" as one addition, one multiplication and one comparison, which
// vector units do and a division they do not: with factor = ceil(2^32 / divisor), the product
// (output + divisor - remainder) * factor mod 2^32 is below factor exactly for the outputs
// asked. That holds only for small operands, so it is checked for every output there is.
struct RemainderTest {
    std::uint32_t offset;
    std::uint32_t factor;
};

constexpr bool passes(RemainderTest test, std::uint32_t output)
{
    return (output + test.offset) * test.factor < test.factor;
}

consteval RemainderTest make_remainder_test(std::uint32_t divisor, std::uint32_t remainder)
{
    constexpr std::uint64_t kModulus = std::uint64_t{1} << 32;
    RemainderTest test{divisor - remainder,
                       static_cast<std::uint32_t>((kModulus + divisor - 1) / divisor)};
    for (std::uint32_t output = 0; output <= kOutputMask; ++output)
        if (passes(test, output) != (output % divisor == remainder))
            throw "the remainder test is not exact for every output";
    return test;
}

// The tests each lottery makes on a drawn value, in the order of its stages.
template <class Lottery>
struct LotteryStages;

template <>
struct LotteryStages<SingleStageLottery> {
    static constexpr int kCount = 1;
    static constexpr RemainderTest kTests[kCount] = {
        make_remainder_test(SingleStageLottery::kDivisor, SingleStageLottery::kWinner)};
};

template <>
struct LotteryStages<TwoStageLottery> {
    static constexpr int kCount = 2;
    static constexpr RemainderTest kTests[kCount] = {
        make_remainder_test(TwoStageLottery::kFirstDivisor, TwoStageLottery::kFirstWinner),
        make_remainder_test(TwoStageLottery::kSecondDivisor, TwoStageLottery::kSecondWinner)};
};

constexpr int kMaxStages = 2;

// What the instruction-set step computes for one block.
struct BlockMasks {
    OutputMask accepted = 0;            // outputs below kDrawRange, the ones a draw keeps
    OutputMask stages[kMaxStages] = {};  // accepted outputs that pass the test of each stage
};

// Bit `output` and all bits below it.
constexpr OutputMask up_to_output(int output)
{
    return ~OutputMask{0} >> (kBlockOutputs - 1 - output);
}

// Builtins rather than <bit>, so that each kernel file gets the instruction its flags allow.
inline Count count_outputs(OutputMask mask)
{
    return __builtin_popcountll(mask);
}

inline int first_output(OutputMask mask)
{
    return __builtin_ctzll(mask);
}

// How a block went. A block that holds no end of the scan is used whole.
struct BlockOutcome {
    Count spins;       // spins completed in the block
    int outputs_used;  // where the next block, or the caller, goes on
    bool ends_scan;
    ScanEnd end;  // when ends_scan
};

constexpr BlockOutcome kWholeBlock = {0, kBlockOutputs, false, ScanEnd::hit};

constexpr BlockOutcome ending_at(int outputs_used, Count spins, ScanEnd end)
{
    return {spins, outputs_used, true, end};
}

// The budget can only run out in this block if it has at least as many accepted outputs left
// as spins are left; then the plain loop takes over from `output`, a spin boundary.
inline bool budget_may_end(OutputMask accepted_ahead, Count spins_left)
{
    return count_outputs(accepted_ahead) >= spins_left;
}

// drawone: every accepted output is a spin.
inline BlockOutcome resolve_block(SingleStageLottery, const BlockMasks& masks, Count spins_left)
{
    if (budget_may_end(masks.accepted, spins_left))
        return ending_at(0, 0, ScanEnd::budget_near);
    if (masks.stages[0] == 0) {
        BlockOutcome outcome = kWholeBlock;
        outcome.spins = count_outputs(masks.accepted);
        return outcome;
    }
    int hit = first_output(masks.stages[0]);
    return ending_at(hit + 1, count_outputs(masks.accepted & up_to_output(hit)), ScanEnd::hit);
}

// For each output in `outputs`, the accepted output that comes next; one that would lie past
// the block is dropped. Adding the rejected outputs to a bit inside a run of them carries it
// to the accepted output just after that run.
constexpr OutputMask next_accepted(OutputMask outputs, OutputMask accepted)
{
    OutputMask rejected = ~accepted;
    OutputMask after = outputs << 1;
    return (after & accepted) | (((after & rejected) + rejected) & accepted);
}

// A second draw that would pass the first stage always hits too (7 modulo 20 is 7 modulo 10),
// so up to the first hit every accepted output that passes the first test is a spin that
// passed; the second-draw masks below rely on that.
consteval bool first_stage_pass_implies_hit()
{
    const auto& tests = LotteryStages<TwoStageLottery>::kTests;
    for (std::uint32_t output = 0; output <= kOutputMask; ++output)
        if (passes(tests[0], output) && !passes(tests[1], output))
            return false;
    return true;
}
static_assert(first_stage_pass_implies_hit());

// drawtwo: an accepted output is a spin unless it is the second draw of the spin before, one
// whose first stage passed.
inline BlockOutcome resolve_block(TwoStageLottery, const BlockMasks& masks, Count spins_left)
{
    if (budget_may_end(masks.accepted, spins_left))
        return ending_at(0, 0, ScanEnd::budget_near);
    OutputMask passes = masks.stages[0];
    OutputMask second_draws = next_accepted(passes, masks.accepted);
    OutputMask spins = masks.accepted & ~second_draws;
    OutputMask hits = second_draws & masks.stages[1];
    if (hits != 0) {
        int hit = first_output(hits);
        return ending_at(hit + 1, count_outputs(spins & up_to_output(hit)), ScanEnd::hit);
    }
    // Only the last pass can have its second draw past the block.
    if (count_outputs(second_draws) < count_outputs(passes))
        return ending_at(kBlockOutputs, count_outputs(spins), ScanEnd::second_draw_due);
    BlockOutcome outcome = kWholeBlock;
    outcome.spins = count_outputs(spins);
    return outcome;
}

// The whole scan, given the instruction-set step `Lanes::block_masks`.
template <class Lottery, class Lanes>
ScanResult scan_blocks(std::uint32_t state, Count budget)
{
    Count spins = 0;
    for (;;) {
        BlockMasks masks = Lanes::template block_masks<Lottery>(state);
        BlockOutcome outcome = resolve_block(Lottery{}, masks, budget - spins);
        spins += outcome.spins;
        state = jump_state(kJumps.of[outcome.outputs_used], state);
        if (outcome.ends_scan)
            return {state, spins, outcome.end};
    }
}

}  // namespace
