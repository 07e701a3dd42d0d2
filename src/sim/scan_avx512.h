#pragma once
// The lanes of the batch kernel with AVX-512: 64 generator states in four vectors of sixteen
// 32-bit lanes, their outputs tested thirty-two at a time as 16-bit values, straight into mask
// registers. Only files built for AVX-512F and AVX-512BW include this, and the kernel runs only
// on processors that report both, POPCNT and BMI.
#include <immintrin.h>

#include "sim/batch_scan.h"

namespace {

struct Avx512Lanes {
    using Vector = __m512i;
    static constexpr int kVectors = 4;
    static constexpr int kLanes = 16;
    static constexpr __mmask32 kHighWords = 0xAAAAAAAA;
    static constexpr __mmask16 kAllLanes = 0xFFFF;

    // Two state vectors make one vector of 32 values, a lane's value in the low word of its 32
    // bits for the first and in the high word for the second; word i gives mask bit i.
    static constexpr int output_of(int vector, int lane) { return 32 * (vector / 2) + 2 * lane + vector % 2; }

    static Vector load(const std::uint32_t* values) { return _mm512_load_si512(values); }
    static std::uint32_t first_lane(Vector vector) { return static_cast<std::uint32_t>(_mm512_cvtsi512_si32(vector)); }
    static Vector splat32(std::uint32_t value) { return _mm512_set1_epi32(static_cast<int>(value)); }
    static Vector splat16(int value) { return _mm512_set1_epi16(static_cast<short>(value)); }

    static Vector advance(Vector state, Vector multiplier, Vector increment)
    {
        return _mm512_add_epi32(_mm512_mullo_epi32(state, multiplier), increment);
    }

    static Vector values(Vector low_words, Vector high_words)
    {
        // The zero-masking form of the shift: the plain one makes GCC 12 warn about its own header.
        Vector low = _mm512_maskz_srli_epi32(kAllLanes, low_words, kOutputShift);
        Vector both = _mm512_mask_blend_epi16(kHighWords, low, high_words);
        return _mm512_and_si512(both, splat16(kOutputMask16));
    }

    // Every stage takes one test of the product against its mask.
    template <class Lottery>
    static __mmask32 passes(Vector values, int stage)
    {
        const LotteryValueTests& tests = kValueTests<Lottery>;
        Vector x = _mm512_add_epi16(values, splat16(tests.offset));
        Vector product = _mm512_mullo_epi16(x, splat16(tests.factor));
        return _mm512_testn_epi16_mask(product, splat16(tests.test[stage].mask));
    }

    // The two halves of a block's mask, joined in a mask register: one move to a general
    // register instead of two, a shift and an or.
    static OutputMask joined(__mmask32 low, __mmask32 high)
    {
        return _cvtmask64_u64(_mm512_kunpackd(high, low));
    }

    // Bits `first` on of the block's masks: here the whole block.
    template <class Lottery>
    static void add_masks(const Vector (&state)[kVectors], int first, BlockMasks& masks)
    {
        static_assert(kVectors == 4);
        Vector low = values(state[0], state[1]);
        Vector high = values(state[2], state[3]);
        masks.accepted |= joined(_mm512_cmplt_epi16_mask(low, splat16(kDrawRange16)),
                                 _mm512_cmplt_epi16_mask(high, splat16(kDrawRange16)))
                          << first;
#pragma GCC unroll 2
        for (int stage = 0; stage < kValueTests<Lottery>.stages; ++stage)
            masks.stages[stage] |=
                joined(passes<Lottery>(low, stage), passes<Lottery>(high, stage)) << first;
    }
};

}  // namespace

template <class Lottery>
SpinBatch scan_avx512(RandomSource& source, BatchBudget budget, HitList& hits)
{
    return scan_with_lanes<Lottery, Avx512Lanes>(source, budget, hits);
}
