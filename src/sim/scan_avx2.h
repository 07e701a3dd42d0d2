#pragma once
// The lanes of the batch kernel with AVX2: 32 generator states in four vectors of eight 32-bit
// lanes, half a block, their outputs tested sixteen at a time as 16-bit values. Four vectors in
// flight hide the latency of the multiplications; eight measured no faster, and the compiler
// then keeps some of them in memory, as the constants fill the other registers. Only files built
// for AVX2 include this, and the kernel runs only on processors that report AVX2, POPCNT and BMI.
#include <immintrin.h>

#include "sim/batch_scan.h"

namespace {

struct Avx2Lanes {
    using Vector = __m256i;
    static constexpr int kVectors = 4;
    static constexpr int kLanes = 8;
    static constexpr OutputMask kLaneBits = 0xFFFFFFFF;

    // Two state vectors make one vector of sixteen values, a lane's value in the low word of its
    // 32 bits for the first and in the high word for the second; a pack of the two value
    // vectors' masks, which works per 128-bit half, then a byte mask, give 32 bits. Each lane
    // holds the output whose bit it lands on, so that the bits come out in the order of the
    // outputs.
    static constexpr int output_of(int vector, int lane)
    {
        int pair = vector / 2, word = vector % 2;
        return 16 * (lane / 4) + 8 * pair + 2 * (lane % 4) + word;
    }

    static Vector load(const std::uint32_t* values)
    {
        return _mm256_load_si256(reinterpret_cast<const Vector*>(values));
    }

    static std::uint32_t first_lane(Vector vector) { return static_cast<std::uint32_t>(_mm256_cvtsi256_si32(vector)); }
    static Vector splat32(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static Vector splat16(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }

    static Vector advance(Vector state, Vector multiplier, Vector increment)
    {
        return _mm256_add_epi32(_mm256_mullo_epi32(state, multiplier), increment);
    }

    static Vector values(Vector low_words, Vector high_words)
    {
        Vector both = _mm256_blend_epi16(_mm256_srli_epi32(low_words, kOutputShift), high_words, 0xAA);
        return _mm256_and_si256(both, splat16(kOutputMask16));
    }

    // 32 bits of a block's mask from the 16-bit lane masks of two value vectors.
    static OutputMask bits(Vector first, Vector second)
    {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_packs_epi16(first, second)));
    }

    // Written as the rejection, value > 31999: the compiler turns the other way round into a
    // minimum and a comparison.
    static Vector rejected(Vector values)
    {
        return _mm256_cmpgt_epi16(values, splat16(kDrawRange16 - 1));
    }

    template <class Lottery>
    static Vector product(Vector values)
    {
        const LotteryValueTests& tests = kValueTests<Lottery>;
        return _mm256_mullo_epi16(_mm256_add_epi16(values, splat16(tests.offset)),
                                  splat16(tests.factor));
    }

    static Vector passes(Vector product, const ValueTest& test)
    {
        return _mm256_cmpeq_epi16(_mm256_and_si256(product, splat16(test.mask)),
                                  _mm256_setzero_si256());
    }

    // A bit moved into the sign, which the pack keeps and the byte mask reads, as it reads the
    // lanes of a comparison.
    static Vector bit_in_sign(Vector product, int bit) { return _mm256_slli_epi16(product, 15 - bit); }

    // Bits `first` on of the block's masks.
    template <class Lottery>
    static void add_masks(const Vector (&state)[kVectors], int first, BlockMasks& masks)
    {
        constexpr const LotteryValueTests& tests = kValueTests<Lottery>;
        Vector low = values(state[0], state[1]);
        Vector high = values(state[2], state[3]);
        OutputMask rejections = bits(rejected(low), rejected(high));
        masks.accepted |= (rejections ^ kLaneBits) << first;
        Vector low_product = product<Lottery>(low);
        Vector high_product = product<Lottery>(high);
        OutputMask passed[kMaxStages] = {};
#pragma GCC unroll 2
        for (int stage = 0; stage < tests.stages; ++stage)
            if (tests.test[stage].narrows < 0)
                passed[stage] = bits(passes(low_product, tests.test[stage]),
                                     passes(high_product, tests.test[stage]));
#pragma GCC unroll 2
        for (int stage = 0; stage < tests.stages; ++stage) {
            const ValueTest& test = tests.test[stage];
            if (test.narrows >= 0)
                passed[stage] = passed[test.narrows] & ~bits(bit_in_sign(low_product, test.extra_bit),
                                                             bit_in_sign(high_product, test.extra_bit));
            masks.stages[stage] |= passed[stage] << first;
        }
    }
};

}  // namespace

template <class Lottery>
SpinBatch scan_avx2(RandomSource& source, BatchBudget budget, HitList& hits)
{
    return scan_with_lanes<Lottery, Avx2Lanes>(source, budget, hits);
}
