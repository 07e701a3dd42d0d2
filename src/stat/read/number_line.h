#pragma once
#include <string_view>

#include "stat/read/records.h"

// The parser of --numbers input: one whole number a line, the interval, with any spaces or tabs
// around it, as another simulator or a user's own data may give it. A blank line is skipped.
LineRecord parse_number_line(std::string_view line);
