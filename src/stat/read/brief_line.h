#pragma once
#include <string_view>

#include "stat/check/log_check.h"

// A brief line, "%10lld / %10lld = 1 / %7.2f" at every thousandth hit.
void check_brief_line(LogCheck& check, std::string_view line);
