#pragma once
#include <cstdio>

#include "stat/figures/lap_law.h"
#include "stat/figures/law.h"
#include "stat/pool/interval_counts.h"

// A tab-separated table for other tools: every interval value from 1 to the longest read, with
// the observed count and the law's expected count for as many intervals, and the generator's
// law's in a column `cycle` when `lap` is given.
void write_histogram(std::FILE* out, const Law& law, const IntervalCounts& counts,
                     const LapLaw* lap = nullptr);
