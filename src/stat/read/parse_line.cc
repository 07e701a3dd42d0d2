#include "stat/read/parse_line.h"

#include "stat/read/parsers.h"

namespace {

// What no parser of the layouts read: a text of the screen, else a whole number alone, said to be
// one, for another simulator's intervals are read with --numbers. A line that a parser took for
// its own and could not read may be the screen's too, as the table's rows take any line with a
// row's tail and the brief lines any line with a slash, which a log file's name may have.
LineRecord screen_or(std::string_view line, LineRecord unread)
{
    if (Parsed screen = parse_screen_line(line))
        return std::move(*screen);
    if (std::holds_alternative<LineProblem>(unread) &&
        std::holds_alternative<NumberLine>(parse_number_line(line)))
        return LineProblem{LineFault::bare_number, {}};
    return unread;
}

}  // namespace

LineRecord parse_other_body_line(std::string_view line)
{
    if (line.empty())
        return BlankLine{};
    for (Parsed (*parse)(std::string_view) : {parse_list_line, parse_table_line, parse_brief_line})
        if (Parsed parsed = parse(line))
            return std::holds_alternative<LineProblem>(*parsed) ? screen_or(line, std::move(*parsed))
                                                                : std::move(*parsed);
    return screen_or(line, not_a_results_line());
}

// After the blank line that ends a run's body come its totals, or the rest of a screen text whose
// blank line it was.
LineRecord parse_totals_part_line(std::string_view line)
{
    for (Parsed (*parse)(std::string_view) : {parse_totals_line, parse_screen_line})
        if (Parsed parsed = parse(line))
            return std::move(*parsed);
    return not_a_results_line();
}
