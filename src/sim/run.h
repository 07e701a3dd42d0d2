#pragma once
#include "common/run_options.h"
#include "sim/random_source.h"

// Spins the seeded source until the spin or hit limit of `options`, reporting every hit through
// the layout the options choose, and ends with the completion message.
template <class Lottery>
void run_simulation(const RunOptions& options, RandomSource& source);

// The layout line for one hit, with neither the table nor the brief layout chosen.
void write_list_line(const RunOptions& options, const RunCounters& counters);
