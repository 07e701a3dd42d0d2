#include "stat/figures/lap_law.h"

#include <cstddef>

#include "stat/replay/cycle_tables.h"

LapLaw lap_law(Program program)
{
    const LapTable& tabled = kLapTables[program_index(program)];
    LapLaw lap;
    lap.program = program;
    lap.counts.by_value.assign(tabled.counts, tabled.counts + tabled.longest + 1);
    lap.counts.intervals = tabled.hits;
    lap.counts.spins = tabled.spins;
    lap.counts.longest = tabled.longest;
    return lap;
}

double lap_share_equal_to(const LapLaw& lap, Count k)
{
    const IntervalCounts& counts = lap.counts;
    if (k < 0 || k > counts.longest)
        return 0;
    return static_cast<double>(counts.by_value[static_cast<std::size_t>(k)]) /
           static_cast<double>(counts.intervals);
}
