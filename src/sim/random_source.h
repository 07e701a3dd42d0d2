#pragma once
#include <cstdint>

// A 32-bit linear congruential generator. Its exact output sequence is part of the programs'
// behaviour: a seed must give the same run on every build.
struct RandomSource {
    std::uint32_t state = 0;
};

inline constexpr std::uint32_t kGeneratorMultiplier = 214013;
inline constexpr std::uint32_t kGeneratorIncrement = 2531011;
inline constexpr int kOutputShift = 16;
inline constexpr std::uint32_t kOutputMask = 0x7FFF;

// Outputs from 32000 up are drawn again: 32000 is a multiple of 200, 20 and 10, so the
// remainders the lotteries test are exactly uniform.
inline constexpr std::uint32_t kDrawRange = 32000;

inline void seed_random_source(RandomSource& source, std::uint16_t seed)
{
    source.state = seed;
}

// The state two steps on, computed from the same state as the next one, so that neither waits
// for the other.
inline constexpr std::uint32_t kTwoStepMultiplier = kGeneratorMultiplier * kGeneratorMultiplier;
inline constexpr std::uint32_t kTwoStepIncrement =
    kGeneratorIncrement * kGeneratorMultiplier + kGeneratorIncrement;

inline std::uint32_t next_state(std::uint32_t state)
{
    return state * kGeneratorMultiplier + kGeneratorIncrement;
}

inline std::uint32_t state_after_next(std::uint32_t state)
{
    return state * kTwoStepMultiplier + kTwoStepIncrement;
}

inline std::uint32_t output_of_state(std::uint32_t state)
{
    return (state >> kOutputShift) & kOutputMask;
}

inline std::uint32_t next_output(RandomSource& source)
{
    source.state = next_state(source.state);
    return output_of_state(source.state);
}

inline std::uint32_t draw(RandomSource& source)
{
    std::uint32_t value;
    do
        value = next_output(source);
    while (value >= kDrawRange);
    return value;
}
