/*
 * Reads a line with a slash as seven fields, checked from left to right, into a record or a
 * problem.
 */
#include "stat/read/parsers.h"

#include <array>
#include <cstddef>

#include "common/results_layout.h"
#include "stat/read/fields.h"

namespace {

// Hits, slash, spins, equals sign, 1, slash and average, set apart by spaces.
constexpr std::size_t kBriefFields = 7;

}  // namespace

Parsed parse_brief_line(std::string_view line)
{
    if (line.find('/') == std::string_view::npos)
        return std::nullopt;
    BriefLine brief;
    CountReader counts;
    std::array<Field, kBriefFields> fields;
    std::size_t count;
    // split_fields and the count come first, so that fields left unset are never looked at.
    bool read = split_fields(line, fields, count) && count == kBriefFields &&
                counts.read(fields[0], kBriefCountWidth, true, brief.hits) && fields[1].text == "/" &&
                counts.read(fields[2], kRunningSpinsWidth, false, brief.spins) &&
                fields[3].text == "=" && fields[4].text == "1" && fields[5].text == "/" &&
                read_average(fields[6], false);
    if (read)
        brief.average = fields[6].text;
    return record_or_problem(read, brief, counts);
}
