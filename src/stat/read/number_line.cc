#include "stat/read/number_line.h"

#include "common/text_encoding.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view without_blanks(std::string_view line)
{
    std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void check_number_line(LogCheck& check, std::string_view line)
{
    std::string_view number = without_blanks(line);
    if (number.empty())
        return;
    // Leading zeros are taken as they come: such data need not look like the programs' lines.
    std::size_t zeros = number.find_first_not_of('0');
    std::string_view digits = zeros == std::string_view::npos ? "0" : number.substr(zeros);
    Count interval;
    if (read_number(check, digits, interval))
        count_interval(check, interval);
    else if (check.problems == check.problems_before_line)
        report_problem(check, "%s", encoded<"整数ではありません">);
}
