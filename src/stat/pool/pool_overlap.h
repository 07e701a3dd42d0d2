#pragma once
#include "common/count.h"
#include "stat/pool/interval_counts.h"
#include "stat/pool/run_pool.h"

// What the runs of two pools share. Their merged windows lie on the laps of the programs, so the
// hits both hold are where the windows of one meet those of the other, and the hits each alone
// holds are the rest of its windows: their intervals, as that pool counts them, are two samples
// with no hit in common, which a test of homogeneity may compare.
struct PoolOverlap {
    Count shared = 0;
    IntervalCounts first_own;
    IntervalCounts second_own;
};

// For two pools whose every file names its run; false if the spins would pass 2^63 - 1.
bool overlap_of(const Pool& first, const Pool& second, PoolOverlap& overlap);
