#pragma once
#include <cstdint>

#include "common/count.h"

// The settings the command line hands to the run.
struct RunOptions {
    std::int32_t trial_limit = 100000;  // -1: no spin limit
    std::int32_t hit_limit = -1;        // -1: no hit limit
    std::uint32_t seed = 0;
    bool show_hit_number = false;  // -m
    bool show_running = false;     // -i
    bool brief = false;            // -b
    bool totals = false;           // -t, -b
    bool table = false;            // -l
    bool logging = false;          // a log file is the results stream
};

// The table takes the place of the brief layout, whichever of -l and -b came first, and the
// totals that -b asks for stay. Settled once, after the command line is read, so that a run
// sees at most one layout asked for.
inline void settle_layout(RunOptions& options)
{
    if (options.table)
        options.brief = false;
}

struct RunCounters {
    Count spins = 0;
    Count hits = 0;
    Count interval = 0;      // spins since the previous hit, the current one included
    Count max_interval = 0;  // longest interval ended by a hit
};

// Only meaningful once there has been a hit.
inline double average_interval(const RunCounters& counters)
{
    return static_cast<double>(counters.spins) / static_cast<double>(counters.hits);
}
