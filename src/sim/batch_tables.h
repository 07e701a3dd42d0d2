#pragma once
// The tables the batch kernels are built from, worked out while compiling: the state jumps that
// place each lane and leap the lanes on, and the value tests that stand for a lottery's
// remainders. Like the block scan that uses them, everything here has internal linkage, so that
// no copy built for one instruction set can stand in for another.
#include <cstdint>

#include "sim/lottery.h"
#include "sim/random_source.h"
#include "sim/spin_kernel.h"

namespace {

// A block is kBlockOutputs consecutive generator outputs, one bit each in a mask, bit i for
// output i.
using OutputMask = std::uint64_t;
static_assert(kBlockOutputs == 8 * sizeof(OutputMask));

// The state k steps on is multiplier * state + increment (mod 2^32), with constants that depend
// only on k; so each lane of a block can start from the block's first state and then leap a
// whole block at a time.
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
constexpr StateJump kBlockJump = kJumps.of[kBlockOutputs];

// `first`, then `second`.
constexpr StateJump followed_by(StateJump first, StateJump second)
{
    return {second.multiplier * first.multiplier,
            second.multiplier * first.increment + second.increment};
}

// The inverse of an odd number modulo 2^32. Newton's iteration doubles the correct low bits of
// it; an odd number is its own inverse to three bits, so four rounds give all 32.
constexpr std::uint32_t inverse_of_odd(std::uint32_t odd)
{
    std::uint32_t inverse = odd;
    for (int round = 0; round < 4; ++round)
        inverse *= 2 - odd * inverse;
    return inverse;
}

// The jump back: the multiplier is odd, so it has an inverse.
constexpr StateJump inverse(StateJump jump)
{
    std::uint32_t inverse = inverse_of_odd(jump.multiplier);
    return {inverse, 0u - inverse * jump.increment};
}
static_assert(jump_state(inverse(kBlockJump), jump_state(kBlockJump, 12345)) == 12345);

// The lanes of an instruction set hold kLaneOutputs = Lanes::kVectors * Lanes::kLanes
// consecutive outputs, a whole block or half of one, and leap that many outputs a step.
template <class Lanes>
constexpr int kLaneOutputs = Lanes::kVectors * Lanes::kLanes;

// Where each lane starts: the lane that holds output i starts i + 1 steps after the state before
// the block. `Lanes::output_of` says which output each lane holds, as its instruction set lays
// out the mask bits; every output must be held by exactly one lane.
template <class Lanes>
struct LaneStarts {
    alignas(64) std::uint32_t multiplier[Lanes::kVectors][Lanes::kLanes];
    alignas(64) std::uint32_t increment[Lanes::kVectors][Lanes::kLanes];
};

template <class Lanes>
consteval LaneStarts<Lanes> make_lane_starts()
{
    constexpr int kOutputs = kLaneOutputs<Lanes>;
    static_assert(kBlockOutputs % kOutputs == 0);
    LaneStarts<Lanes> starts{};
    bool held[kOutputs] = {};
    for (int vector = 0; vector < Lanes::kVectors; ++vector)
        for (int lane = 0; lane < Lanes::kLanes; ++lane) {
            int output = Lanes::output_of(vector, lane);
            if (output < 0 || output >= kOutputs || held[output])
                throw "the lanes must hold each of their outputs once";
            held[output] = true;
            starts.multiplier[vector][lane] = kJumps.of[output + 1].multiplier;
            starts.increment[vector][lane] = kJumps.of[output + 1].increment;
        }
    return starts;
}

template <class Lanes>
constexpr LaneStarts<Lanes> kLaneStarts = make_lane_starts<Lanes>();

// The lanes turn the 15-bit outputs of two state vectors into one vector of 16-bit values, and
// test "value % divisor == remainder" there with one multiplication and a bit test, without a
// division. With divisor = 2^k * m, m odd, and x = value + divisor - remainder, the value has
// the remainder exactly when x is a multiple j * divisor; and p = x * m^-1 (mod 2^16) is then
// j * 2^k, which for the few multiples a 16-bit x can be has its low k bits and its high bits
// zero. Every other x has p outside that set, as multiplying by m^-1 is one-to-one; the kept
// values are checked, every one of them.
struct ValueTest {
    std::uint16_t mask;  // the bits of the product that are zero for the multiples
    // A stage whose mask is another's with one bit more is that stage's result with the bit
    // tested alone: `narrows` names the other stage, -1 for none.
    int narrows;
    int extra_bit;
};

// The stages of a lottery share the offset and the factor, so that its lanes make one product.
constexpr int kMaxStages = 2;

struct LotteryValueTests {
    std::uint16_t offset;
    std::uint16_t factor;  // m^-1 mod 2^16
    int stages;
    ValueTest test[kMaxStages];
};

constexpr bool passes(const LotteryValueTests& tests, int stage, std::uint32_t value)
{
    auto x = static_cast<std::uint16_t>(value + tests.offset);
    // Widened first: two 16-bit numbers would multiply as int, which can overflow.
    std::uint32_t product = std::uint32_t{x} * tests.factor;
    return (product & tests.test[stage].mask) == 0;
}

struct Remainder {
    std::uint32_t divisor;
    std::uint32_t value;
};

struct FactorAndMask {
    std::uint16_t factor;
    std::uint16_t mask;
};

constexpr FactorAndMask make_value_test(Remainder remainder, std::uint32_t offset)
{
    std::uint32_t odd = remainder.divisor;
    int low_bit_count = 0;
    while (odd % 2 == 0) {
        odd /= 2;
        ++low_bit_count;
    }
    // Enough bits for j to count every multiple that a kept value gives.
    std::uint32_t most_multiples = (kDrawRange - 1 + offset) / remainder.divisor;
    int multiple_bit_count = 0;
    while ((std::uint32_t{1} << multiple_bit_count) <= most_multiples)
        ++multiple_bit_count;
    std::uint32_t low_bits = (std::uint32_t{1} << low_bit_count) - 1;
    std::uint32_t high_bits = 0xFFFFu >> (low_bit_count + multiple_bit_count)
                                      << (low_bit_count + multiple_bit_count);
    return {static_cast<std::uint16_t>(inverse_of_odd(odd)),
            static_cast<std::uint16_t>(high_bits | low_bits)};
}

// The one bit that `narrower` has beyond `wider`, or -1.
constexpr int extra_bit(std::uint16_t narrower, std::uint16_t wider)
{
    std::uint16_t extra = static_cast<std::uint16_t>(narrower & ~wider);
    if ((wider & ~narrower) != 0 || extra == 0 || (extra & (extra - 1)) != 0)
        return -1;
    int bit = 0;
    while ((extra >> bit) != 1)
        ++bit;
    return bit;
}

// The remainders a lottery tests a drawn value for, in the order of its stages.
struct LotteryStages {
    int count;
    Remainder stage[kMaxStages];
};

constexpr LotteryStages stages_of(SingleStageLottery)
{
    return {1, {{SingleStageLottery::kDivisor, SingleStageLottery::kWinner}}};
}

constexpr LotteryStages stages_of(TwoStageLottery)
{
    return {2,
            {{TwoStageLottery::kFirstDivisor, TwoStageLottery::kFirstWinner},
             {TwoStageLottery::kSecondDivisor, TwoStageLottery::kSecondWinner}}};
}

constexpr LotteryValueTests make_value_tests(const LotteryStages& stages)
{
    const int count = stages.count;
    std::uint32_t offset = stages.stage[0].divisor - stages.stage[0].value;
    LotteryValueTests tests{static_cast<std::uint16_t>(offset), 0, count, {}};
    for (int stage = 0; stage < count; ++stage) {
        FactorAndMask made = make_value_test(stages.stage[stage], offset);
        if (stage > 0 && made.factor != tests.factor)
            throw "the stages of a lottery must share one factor";
        tests.factor = made.factor;
        tests.test[stage] = {made.mask, -1, 0};
    }
    for (int stage = 0; stage < count; ++stage)
        for (int other = 0; other < count; ++other) {
            int bit = extra_bit(tests.test[stage].mask, tests.test[other].mask);
            if (bit >= 0 && tests.test[other].narrows < 0)
                tests.test[stage] = {tests.test[stage].mask, other, bit};
        }
    for (int stage = 0; stage < count; ++stage)
        for (std::uint32_t value = 0; value < kDrawRange; ++value) {
            const Remainder& wanted = stages.stage[stage];
            if (passes(tests, stage, value) != (value % wanted.divisor == wanted.value))
                throw "a value test is not exact for every value a draw keeps";
            // The second-draw masks rely on this: a second draw that would pass the first stage
            // always hits (7 modulo 20 is 7 modulo 10).
            if (passes(tests, 0, value) && !passes(tests, stage, value))
                throw "a value that passes the first stage must pass every stage";
        }
    return tests;
}

// Made only where a kernel for the lottery is built, so that no program holds the tables of
// the other's lottery.
template <class Lottery>
constexpr LotteryValueTests kValueTests = make_value_tests(stages_of(Lottery{}));

// The rejection test on 16-bit values, signed: values are below 2^15.
constexpr auto kDrawRange16 = static_cast<std::int16_t>(kDrawRange);
constexpr auto kOutputMask16 = static_cast<std::uint16_t>(kOutputMask);

}  // namespace
