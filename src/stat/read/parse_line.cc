#include "stat/read/parse_line.h"

#include "stat/read/parsers.h"

LineRecord parse_other_body_line(std::string_view line)
{
    if (line.empty())
        return BlankLine{};
    for (Parsed (*parse)(std::string_view) : {parse_list_line, parse_table_line, parse_brief_line})
        if (Parsed parsed = parse(line))
            return std::move(*parsed);
    return not_a_results_line();
}

LineRecord parse_totals_part_line(std::string_view line)
{
    if (Parsed parsed = parse_totals_line(line))
        return std::move(*parsed);
    return not_a_results_line();
}
