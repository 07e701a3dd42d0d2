#pragma once
#include "common/run_options.h"
#include "sim/run.h"

// Makes the named file the results stream and sets `logging`; on failure reports it and
// returns false, and nothing has been written to any results stream.
bool open_log_file(const char* name, RunOptions& options);

// The run's post-hit hook: while results go to a file, the screen shows every thousandth hit.
// None when they do not.
PostHitHook progress_line_hook(const RunOptions& options);
