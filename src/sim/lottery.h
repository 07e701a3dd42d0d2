#pragma once
#include "sim/random_source.h"

// Each edition's rule for one spin; both hit with a chance of exactly 1/200.

// drawone: one draw per spin.
struct SingleStageLottery {
    static constexpr std::uint32_t kDivisor = 200;
    static constexpr std::uint32_t kWinner = 33;

    static bool spin(RandomSource& source) { return draw(source) % kDivisor == kWinner; }
};

// drawtwo: a first stage of 1/20; only a spin that passes it makes the second draw, of 1/10.
struct TwoStageLottery {
    static constexpr std::uint32_t kFirstDivisor = 20;
    static constexpr std::uint32_t kFirstWinner = 7;
    static constexpr std::uint32_t kSecondDivisor = 10;
    static constexpr std::uint32_t kSecondWinner = 7;

    static bool spin(RandomSource& source)
    {
        if (draw(source) % kFirstDivisor != kFirstWinner)
            return false;
        return second_stage_hits(source);
    }

    // The second draw on its own: the fast kernel makes it here when a first stage passes on the
    // last output it has looked at.
    static bool second_stage_hits(RandomSource& source)
    {
        return draw(source) % kSecondDivisor == kSecondWinner;
    }
};
