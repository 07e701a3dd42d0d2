#include "stat/figures/lap_law.h"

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
