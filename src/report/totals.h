/*
 * Declares the summary of a run's spins, hits, average and longest interval.
 */
#pragma once
#include "common/run_options.h"

void write_totals_summary(const RunCounters& counters);
