#pragma once
#include "common/results_layout.h"
#include "common/run_options.h"

// The line of the hit the counters are at.
void write_brief_line_now(const RunCounters& counters);

// Writes a line at every thousandth hit and nothing at the others; the test is made inline, as
// the run makes it at every hit.
inline void write_brief_line(const RunCounters& counters)
{
    if (counters.hits % kHitsPerBriefLine == 0)
        write_brief_line_now(counters);
}
