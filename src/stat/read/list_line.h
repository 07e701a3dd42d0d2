#pragma once
#include <string_view>

#include "stat/check/log_check.h"

// A list line, in any of its four layouts. False, with nothing reported, for a line of another
// kind.
bool check_list_line(LogCheck& check, std::string_view line);
