/*
 * Splits the hits of two pools, program by program: both sides' merged windows become stretches of
 * the lap, whose meeting is summed, and each side's windows are then counted without the other's
 * stretches.
 */
#include "stat/pool/pool_overlap.h"

#include <vector>

namespace {

// The intervals of the hits of `pool`'s windows of `program` that lie outside `others`.
bool add_own_hits(const Pool& pool, Program program, const std::vector<HitStretch>& others,
                  IntervalCounts& own)
{
    bool fits = true;
    // The call stands before `&& fits`, so the windows after an overflow are still added.
    for (const LapWindow& window : pool.merged[program_index(program)])
        fits = add_window_hits(window, program, pool.files, hits_outside(window, program, others),
                               own) && fits;
    return fits;
}

}  // namespace

bool overlap_of(const Pool& first, const Pool& second, PoolOverlap& overlap)
{
    bool fits = true;
    for (Program program : kPrograms) {
        std::vector<HitStretch> first_hits = lap_stretches(first.merged[program_index(program)], program);
        std::vector<HitStretch> second_hits = lap_stretches(second.merged[program_index(program)], program);
        // Added to what `overlap` holds, so the caller passes it in empty.
        overlap.shared += common_hits(first_hits, second_hits);
        fits = add_own_hits(first, program, second_hits, overlap.first_own) &&
               add_own_hits(second, program, first_hits, overlap.second_own) && fits;
    }
    return fits;
}
