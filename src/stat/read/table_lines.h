#pragma once
#include <string_view>

#include "common/results_layout.h"
#include "stat/read/label.h"
#include "stat/read/records.h"

// The parser of the table's lines: its two header lines, the headings and the rule, and its rows
// of ten cells, each row closed by the hits, spins and average at its last hit. A line with a
// row's tail is taken for a row, as only a row has one.
Parsed parse_table_line(std::string_view line);

// The headings after the column numbers on the header's first line.
inline constexpr Label kTableHeadingsLabel = label<kTableHeadings>();
