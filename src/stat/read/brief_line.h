#pragma once
#include <string_view>

#include "stat/read/records.h"

// The parser of brief lines, "%10lld / %10lld = 1 / %7.2f", at every thousandth hit. A line with a
// slash is taken for one, as no other line of the layouts has one.
Parsed parse_brief_line(std::string_view line);
