// The block step sixteen outputs at a time with AVX-512. Only this file is built for AVX-512F;
// the kernel calls it only on processors that report AVX-512F, POPCNT and BMI.
#include <immintrin.h>

#include "sim/block_scan.h"

namespace {

struct Avx512Lanes {
    static constexpr int kLanes = 16;
    static constexpr __mmask16 kAllLanes = 0xFFFF;

    static __m512i broadcast(std::uint32_t value)
    {
        return _mm512_set1_epi32(static_cast<int>(value));
    }

    template <class Lottery>
    static BlockMasks block_masks(std::uint32_t state_before_block)
    {
        using Stages = LotteryStages<Lottery>;
        const __m512i before = broadcast(state_before_block);
        BlockMasks masks;
        for (int first = 0; first < kBlockOutputs; first += kLanes) {
            __m512i multiplier = _mm512_load_si512(kOutputJumps.multiplier + first);
            __m512i increment = _mm512_load_si512(kOutputJumps.increment + first);
            __m512i state = _mm512_add_epi32(_mm512_mullo_epi32(before, multiplier), increment);
            // The zero-masking form of the shift: the plain one makes GCC 12 warn about its own
            // header.
            __m512i value =
                _mm512_and_si512(_mm512_maskz_srli_epi32(kAllLanes, state, kOutputShift),
                                 broadcast(kOutputMask));
            __mmask16 accepted = _mm512_cmplt_epu32_mask(value, broadcast(kDrawRange));
            masks.accepted |= OutputMask{accepted} << first;
            for (int stage = 0; stage < Stages::kCount; ++stage) {
                RemainderTest test = Stages::kTests[stage];
                __m512i product = _mm512_mullo_epi32(
                    _mm512_add_epi32(value, broadcast(test.offset)), broadcast(test.factor));
                __mmask16 passed =
                    _mm512_mask_cmplt_epu32_mask(accepted, product, broadcast(test.factor));
                masks.stages[stage] |= OutputMask{passed} << first;
            }
        }
        return masks;
    }
};

}  // namespace

template <class Lottery>
ScanResult scan_avx512(std::uint32_t state, Count budget)
{
    return scan_blocks<Lottery, Avx512Lanes>(state, budget);
}

template ScanResult scan_avx512<SingleStageLottery>(std::uint32_t, Count);
template ScanResult scan_avx512<TwoStageLottery>(std::uint32_t, Count);
