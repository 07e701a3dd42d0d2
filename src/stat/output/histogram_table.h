#pragma once
#include <cstdio>

#include "common/count.h"
#include "stat/figures/lap_law.h"
#include "stat/figures/law.h"
#include "stat/pool/interval_counts.h"

// A tab-separated table for other tools: every interval value from 1 to the longest read, with
// the observed count and the law's expected count for as many intervals, and the generator's
// law's in a column `cycle` when `lap` is given.
//
// A table of more than kMostHistogramRows rows counts the intervals in bins of equal width
// instead, each row a bin from `interval` to `interval_to` spins: a range of billions of spins
// would take a row for each, hundreds of gigabytes. The bins are those of `asked_width` spins,
// unless they too would pass the limit.
inline constexpr Count kMostHistogramRows = 100'000;

void write_histogram(std::FILE* out, const Law& law, const IntervalCounts& counts,
                     const LapLaw* lap = nullptr, Count asked_width = 1);

// The width of the table's bins: `asked_width` while its rows stay within kMostHistogramRows,
// else the least of 1, 2 or 5 times a power of ten that keeps them within.
Count histogram_bin_width(const Law& law, const IntervalCounts& counts, Count asked_width);
