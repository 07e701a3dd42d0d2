#include "stat/replay/cycle.h"

#include "sim/random_source.h"

namespace {

constexpr int kStateBitsOnCycle = 31;

}  // namespace

std::uint32_t state_ahead(std::uint32_t state, std::uint64_t steps)
{
    // `multiplier` and `increment` make 2^bit steps at once as bit goes up.
    std::uint32_t multiplier = kGeneratorMultiplier;
    std::uint32_t increment = kGeneratorIncrement;
    for (; steps != 0; steps >>= 1) {
        if (steps & 1)
            state = state * multiplier + increment;
        increment = increment * multiplier + increment;
        multiplier *= multiplier;
    }
    return state;
}

std::uint32_t cycle_state(std::uint64_t position)
{
    return state_ahead(0, position);
}

std::uint64_t cycle_position(std::uint32_t state)
{
    // `reached` is the state of `position` so far, moved on by each step of 2^bit that is taken
    // rather than made again from state 0, so that a position costs a few dozen multiplications:
    // drawstat's day spins the lap from seed to seed and asks where it is after every batch.
    std::uint64_t position = 0;
    std::uint32_t reached = 0;
    std::uint32_t multiplier = kGeneratorMultiplier;
    std::uint32_t increment = kGeneratorIncrement;
    for (int bit = 0; bit < kStateBitsOnCycle; ++bit) {
        if (((reached ^ state) >> bit & 1) != 0) {
            reached = reached * multiplier + increment;
            position |= std::uint64_t{1} << bit;
        }
        increment = increment * multiplier + increment;
        multiplier *= multiplier;
    }
    return position;
}

std::uint64_t cycle_distance(std::uint64_t from, std::uint64_t to)
{
    return (to + kCycleLength - from) % kCycleLength;
}
