#pragma once
#include <string_view>

#include "stat/check/log_check.h"

// The summary that closes a run: after a blank line, the line of totals the stage names.
void check_summary_line(LogCheck& check, std::string_view line);
