#include "stat/brief_check.h"

#include <array>
#include <cstddef>

#include "common/results_layout.h"
#include "common/text_encoding.h"
#include "stat/fields.h"

namespace {

constexpr std::size_t kBriefFields = 7;

}  // namespace

// The lines hold no interval, so a file of them is refused as a whole, unless its follower gives
// it the intervals; they are still read, so that only the first says so, and handed to the
// follower.
void check_brief_line(LogCheck& check, std::string_view line)
{
    std::array<Field, kBriefFields> fields;
    std::size_t count;
    Count hits;
    Count spins;
    bool valid = split_fields(line, fields, count) && count == kBriefFields &&
                 read_count(check, fields[0], kBriefCountWidth, true, hits) &&
                 fields[1].text == "/" && read_count(check, fields[2], kRunningSpinsWidth, false, spins) &&
                 fields[3].text == "=" && fields[4].text == "1" && fields[5].text == "/" &&
                 read_average(fields[6], false);
    if (!valid) {
        report_foreign_line(check);
        return;
    }
    bool first = check.contents.layout == Layout::none;
    if (!note_layout(check, Layout::brief))
        return;
    if (first && !brief_intervals_given(check))
        report_problem(check, "%s", kNoIntervalsInBrief);
    if (check.follower != nullptr)
        check.follower->follow_brief_line(hits, spins);
}
