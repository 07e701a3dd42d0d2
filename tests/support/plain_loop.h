#pragma once
// The straightforward run that the fast paths are measured against: a spin is one generator
// output, one rejection test and one remainder, the counters and both stop tests follow every
// spin, and a list line is a printf per field.
#include <cstdio>

#include "common/results.h"
#include "common/run_options.h"
#include "sim/lottery.h"

inline void write_list_line_with_printf(const RunOptions& options, const RunCounters& counters)
{
    if (options.show_hit_number)
        std::fprintf(results_stream, "%8lld ", counters.hits);
    std::fprintf(results_stream, "%5lld", counters.interval);
    if (options.show_running)
        std::fprintf(results_stream, " %10lld %7.2f", counters.spins, average_interval(counters));
    std::fputs("\n", results_stream);
}

// Spins until the spin or hit limit of `options`, calling `on_hit` after counting each hit and
// before the interval restarts, and `after_hit` once it has restarted.
template <class Lottery, class OnHit, class AfterHit>
void spin_plainly(const RunOptions& options, RandomSource& source, RunCounters& counters,
                  OnHit on_hit, AfterHit after_hit)
{
    do {
        ++counters.interval;
        ++counters.spins;
        if (Lottery::spin(source)) {
            ++counters.hits;
            on_hit(counters);
            if (counters.interval >= counters.max_interval)
                counters.max_interval = counters.interval;
            counters.interval = 0;
            after_hit(counters);
        }
    } while (counters.spins != options.trial_limit && counters.hits != options.hit_limit);
}
