// The block step one output at a time, for processors without the vector units of the other
// kernels; built with the project's default flags.
#include "sim/block_scan.h"

namespace {

struct ScalarLanes {
    template <class Lottery>
    static BlockMasks block_masks(std::uint32_t state_before_block)
    {
        using Stages = LotteryStages<Lottery>;
        BlockMasks masks;
        for (int output = 0; output < kBlockOutputs; ++output) {
            std::uint32_t state = kOutputJumps.multiplier[output] * state_before_block +
                                  kOutputJumps.increment[output];
            std::uint32_t value = (state >> kOutputShift) & kOutputMask;
            if (value >= kDrawRange)
                continue;
            OutputMask bit = OutputMask{1} << output;
            masks.accepted |= bit;
            for (int stage = 0; stage < Stages::kCount; ++stage)
                if (passes(Stages::kTests[stage], value))
                    masks.stages[stage] |= bit;
        }
        return masks;
    }
};

}  // namespace

template <class Lottery>
ScanResult scan_scalar(std::uint32_t state, Count budget)
{
    return scan_blocks<Lottery, ScalarLanes>(state, budget);
}

template ScanResult scan_scalar<SingleStageLottery>(std::uint32_t, Count);
template ScanResult scan_scalar<TwoStageLottery>(std::uint32_t, Count);
