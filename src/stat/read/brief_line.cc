#include "stat/read/brief_line.h"

#include <array>
#include <cstddef>

#include "common/results_layout.h"
#include "common/text_encoding.h"
#include "stat/check/average_check.h"
#include "stat/read/fields.h"

namespace {

constexpr std::size_t kBriefFields = 7;

// A brief line comes at every thousandth hit, and each hit is a spin of its own, so the spins
// grow by at least as many. A line that breaks the sequence is not handed on: a forged jump to a
// far hit would otherwise have the run replayed all the way there.
bool follows_last_brief_line(LogCheck& check, Count hits, Count spins)
{
    Count expected_hits = check.brief_hits + kHitsPerBriefLine;
    Count fewest_spins = check.brief_spins + kHitsPerBriefLine;
    // The lines after a wrong one are checked against it, so that one fault is reported once.
    check.brief_hits = hits;
    check.brief_spins = spins;
    if (hits != expected_hits) {
        report_problem(check, encoded<"簡略表示の大当り回数が%lldです（%lldのはずです）">, hits,
                       expected_hits);
        return false;
    }
    if (spins < fewest_spins) {
        report_problem(check, encoded<"簡略表示の試行回数%lldが%lldより少なくなっています">, spins,
                       fewest_spins);
        return false;
    }
    return true;
}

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
    if (!follows_last_brief_line(check, hits, spins))
        return;
    check_average(check, fields[6].text, spins, hits, false);
    if (check.follower != nullptr)
        check.follower->follow_brief_line(hits, spins);
}
