#pragma once
#include "common/run_options.h"

inline constexpr Count kHitsPerProgressLine = 1000;

// Makes the named file the results stream and sets `logging`; on failure reports it and
// returns false, and nothing has been written to any results stream.
bool open_log_file(const char* name, RunOptions& options);

// While results go to a file, the screen shows every thousandth hit.
void write_progress_line(const RunCounters& counters);
