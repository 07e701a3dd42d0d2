#pragma once
#include "common/run_options.h"

inline constexpr Count kHitsPerBriefLine = 1000;

// Writes a line at every thousandth hit and nothing at the others.
void write_brief_line(const RunCounters& counters);
