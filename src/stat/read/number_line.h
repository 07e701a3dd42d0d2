#pragma once
#include <string_view>

#include "stat/check/log_check.h"

// A line of --numbers input: one whole number, the interval, with any spaces or tabs around it,
// as another simulator or a user's own data may give it. A blank line is passed over.
void check_number_line(LogCheck& check, std::string_view line);
