#pragma once
#include <cstddef>
#include <string_view>

#include "stat/check/log_check.h"

// The table: its two header lines at the start of the file, then rows of ten cells, each row
// closed by the hits, spins and average at its last hit.

// The header's first line, in either encoding.
bool is_header_headings(std::string_view line, LabelEncoding& encoding);
bool is_header_rule(std::string_view line);
// Where a row's tail starts, if the line has one.
std::size_t find_row_tail(std::string_view line);

void check_table_header(LogCheck& check, LabelEncoding encoding);
void check_header_rule(LogCheck& check);
void check_table_row(LogCheck& check, std::string_view line, std::size_t tail_start);
