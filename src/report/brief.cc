/*
 * Prints the counters' hits, spins and average interval straight to the results stream.
 */
#include "report/brief.h"

#include <cstdio>

#include "common/results.h"

void write_brief_line_now(const RunCounters& counters)
{
    std::fprintf(results_stream, kBriefLineFormat, counters.hits, counters.spins,
                 average_interval(counters));
}
