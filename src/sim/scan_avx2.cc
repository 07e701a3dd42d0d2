// The block step eight outputs at a time with AVX2. Only this file is built for AVX2; the
// kernel calls it only on processors that report AVX2, POPCNT and BMI.
#include <immintrin.h>

#include "sim/block_scan.h"

namespace {

struct Avx2Lanes {
    static constexpr int kLanes = 8;

    static __m256i broadcast(std::uint32_t value)
    {
        return _mm256_set1_epi32(static_cast<int>(value));
    }

    static OutputMask lane_bits(__m256i lanes_all_ones_or_zero)
    {
        return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(lanes_all_ones_or_zero)));
    }

    template <class Lottery>
    static BlockMasks block_masks(std::uint32_t state_before_block)
    {
        using Stages = LotteryStages<Lottery>;
        const __m256i before = broadcast(state_before_block);
        BlockMasks masks;
        for (int first = 0; first < kBlockOutputs; first += kLanes) {
            __m256i multiplier = _mm256_load_si256(
                reinterpret_cast<const __m256i*>(kOutputJumps.multiplier + first));
            __m256i increment = _mm256_load_si256(
                reinterpret_cast<const __m256i*>(kOutputJumps.increment + first));
            __m256i state = _mm256_add_epi32(_mm256_mullo_epi32(before, multiplier), increment);
            __m256i value = _mm256_and_si256(_mm256_srli_epi32(state, kOutputShift),
                                             broadcast(kOutputMask));
            // Values are below 2^15, so the signed comparison is the unsigned one.
            __m256i accepted = _mm256_cmpgt_epi32(broadcast(kDrawRange), value);
            masks.accepted |= lane_bits(accepted) << first;
            for (int stage = 0; stage < Stages::kCount; ++stage) {
                RemainderTest test = Stages::kTests[stage];
                __m256i product = _mm256_mullo_epi32(
                    _mm256_add_epi32(value, broadcast(test.offset)), broadcast(test.factor));
                // AVX2 has no unsigned comparison: product < factor is min(product, factor - 1)
                // == product.
                __m256i below = _mm256_cmpeq_epi32(
                    _mm256_min_epu32(product, broadcast(test.factor - 1)), product);
                masks.stages[stage] |= lane_bits(_mm256_and_si256(below, accepted)) << first;
            }
        }
        return masks;
    }
};

}  // namespace

template <class Lottery>
ScanResult scan_avx2(std::uint32_t state, Count budget)
{
    return scan_blocks<Lottery, Avx2Lanes>(state, budget);
}

template ScanResult scan_avx2<SingleStageLottery>(std::uint32_t, Count);
template ScanResult scan_avx2<TwoStageLottery>(std::uint32_t, Count);
