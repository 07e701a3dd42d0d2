#pragma once
#include <string_view>

#include "stat/read/list_line.h"
#include "stat/read/records.h"

// Which parser reads a line of results. The body of a run is tried against each layout's parser
// in turn (parse_line.cc), the screen's texts among them, and after the blank line that ends it
// come the totals. List lines come first: a long log is nearly all list lines, and nearly all of
// those are read in their columns here, without a call.

LineRecord parse_other_body_line(std::string_view line);
LineRecord parse_totals_part_line(std::string_view line);

inline LineRecord parse_results_line(std::string_view line, RunPart part)
{
    if (part == RunPart::totals)
        return parse_totals_part_line(line);
    ListLine list;
    if (read_list_columns(line, list))
        return list;
    return parse_other_body_line(line);
}
