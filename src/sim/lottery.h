#pragma once
#include "sim/random_source.h"

// Each edition's rule for one spin; both hit with a chance of exactly 1/200.

// drawone: one draw per spin.
struct SingleStageLottery {
    static constexpr std::uint32_t kDivisor = 200;
    static constexpr std::uint32_t kWinner = 33;

    static bool hits(std::uint32_t value) { return value % kDivisor == kWinner; }
    static bool spin(RandomSource& source) { return hits(draw(source)); }
};

// drawtwo: a first stage of 1/20; only a spin that passes it makes the second draw, of 1/10.
struct TwoStageLottery {
    static constexpr std::uint32_t kFirstDivisor = 20;
    static constexpr std::uint32_t kFirstWinner = 7;
    static constexpr std::uint32_t kSecondDivisor = 10;
    static constexpr std::uint32_t kSecondWinner = 7;

    static bool first_stage_passes(std::uint32_t value)
    {
        return value % kFirstDivisor == kFirstWinner;
    }
    static bool second_stage_passes(std::uint32_t value)
    {
        return value % kSecondDivisor == kSecondWinner;
    }

    static bool spin(RandomSource& source)
    {
        return first_stage_passes(draw(source)) && second_stage_passes(draw(source));
    }
};
