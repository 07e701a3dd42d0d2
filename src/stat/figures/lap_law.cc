/*
 * Turns the interval counts of a program's lap into shares, dividing by the lap's number of
 * intervals; lengths outside the counted range add nothing.
 */
#include "stat/figures/lap_law.h"

#include <algorithm>
#include <cstddef>

#include "stat/pool/lap_windows.h"

LapLaw lap_law(Program program)
{
    return {program, lap_counts(program)};
}

double lap_share_equal_to(const LapLaw& lap, Count k)
{
    const IntervalCounts& counts = lap.counts;
    if (k < 0 || k > counts.longest)
        return 0;
    return static_cast<double>(counts.by_value[static_cast<std::size_t>(k)]) /
           static_cast<double>(counts.intervals);
}

double lap_share_within(const LapLaw& lap, Count first, Count width)
{
    const IntervalCounts& counts = lap.counts;
    Count intervals = 0;
    // Comparing k - first with the width avoids the sum first + width, which could overflow for a
    // huge width.
    for (Count k = std::max<Count>(first, 0); k <= counts.longest && k - first < width; ++k)
        intervals += counts.by_value[static_cast<std::size_t>(k)];
    return static_cast<double>(intervals) / static_cast<double>(counts.intervals);
}
