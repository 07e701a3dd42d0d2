/*
 * Trims blanks and leading zeros from a line, then lets parse_count read the rest and turns its
 * answer into a record or a problem; a blank line becomes SkippedLine.
 */
#include "stat/read/parsers.h"

#include "common/text_encoding.h"
#include "stat/read/fields.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view without_blanks(std::string_view line)
{
    std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // A non-blank exists here, so the second search finds one too.
    return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

LineRecord parse_number_line(std::string_view line)
{
    std::string_view number = without_blanks(line);
    if (number.empty())
        return SkippedLine{};
    // Leading zeros are taken as they come: such data need not look like the programs' lines.
    std::size_t zeros = number.find_first_not_of('0');
    // parse_count refuses leading zeros: 007 is passed as 7, and 000 as a single 0.
    std::string_view digits = zeros == std::string_view::npos ? "0" : number.substr(zeros);
    NumberLine read;
    switch (parse_count(digits, read.interval)) {
    case Number::valid:
        return read;
    case Number::too_large:
        return number_too_large(digits);
    default:
        return LineProblem{LineFault::not_a_whole_number, {}};
    }
}
