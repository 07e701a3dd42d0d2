#pragma once
#include <vector>

#include "common/count.h"
#include "stat/figures/law.h"
#include "stat/pool/interval_counts.h"

// The intervals counted in bars of equal width from 1 spin on, with the count the law expects
// in each for as many intervals: what the plot and the histogram in text draw.
struct Bars {
    Count width;  // spins per bar
    std::vector<Count> observed;
    std::vector<double> expected;
};

// The spins a histogram shows: up to the longest interval, and at least up to the law's 99.9 %
// point, so that a small sample's bars stand against the law's whole shape.
Count shown_spins(const Law& law, const IntervalCounts& counts);

// Rounded up, without the overflow of adding the divisor first: a range may reach 2^63 - 1.
Count divide_rounding_up(Count dividend, Count divisor);

// The least of 1, 2 or 5 times a power of ten that is at least `least`: a width as a person reads
// a scale.
Count readable_width(Count least);

// As many bars of `width` spins as shown_spins takes.
Bars count_in_bars(const Law& law, const IntervalCounts& counts, Count width);
