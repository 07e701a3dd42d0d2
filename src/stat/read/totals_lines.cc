#include "stat/read/totals_lines.h"

#include <array>
#include <cstddef>

#include "common/results_layout.h"
#include "stat/check/average_check.h"
#include "stat/read/fields.h"

namespace {

constexpr Label kSummarySpins = label<kTotalsSpinsLabel>();
constexpr Label kSummaryHits = label<kTotalsHitsLabel>();
constexpr Label kSummaryAverage = label<kTotalsAverageLabel>();
constexpr Label kSummaryLongest = label<kTotalsLongestLabel>();

// kTotalsNoAverage right-aligned in the average's column.
bool is_no_average(std::string_view text)
{
    std::string_view mark = kTotalsNoAverage;
    std::size_t padding = static_cast<std::size_t>(kAverageWidth) - mark.size();
    return text.size() == padding + mark.size() && text.find_first_not_of(' ') == padding &&
           text.substr(padding) == mark;
}

// The summary that closes a run: a blank line, then the spins, the hits, the average at single
// precision ("---" without a hit) and the longest interval. Its spins include those after
// the last hit, so they may only be more than the intervals hold.
void check_summary_spins(LogCheck& check, Count spins)
{
    LogContents& contents = check.contents;
    contents.summary_spins = spins;
    if (contents.final_spins >= 0 && spins != contents.final_spins)
        report_problem(check, encoded<"全試行終了後情報の回転数が%lldです（最後の行は%lld）">, spins,
                       contents.final_spins);
    else if (spins < contents.spins)
        report_problem(check, encoded<"全試行終了後情報の回転数%lldが、はまりの合計%lldより少なくなっています">,
                       spins, contents.spins);
    else if (check.follower != nullptr && contents.layout != Layout::brief &&
             contents.final_spins < 0)
        check.follower->follow_run_end(spins);
}

void check_summary_hits(LogCheck& check, Count hits)
{
    LogContents& contents = check.contents;
    contents.summary_hits = hits;
    if (contents.layout == Layout::brief)
        return;
    // A file of the totals alone is a brief run of fewer than 1000 hits.
    if (contents.intervals == 0 && hits > 0) {
        if (!brief_intervals_given(check))
            report_problem(check, "%s", kNoIntervalsInBrief);
    } else if (hits != contents.intervals)
        report_problem(check, encoded<"全試行終了後情報の大当り回数が%lldです（ファイルのはまりは%lld個）">, hits,
                       contents.intervals);
}

void check_summary_longest(LogCheck& check, Count longest)
{
    LogContents& contents = check.contents;
    contents.summary_longest = longest;
    // Without intervals there is nothing to compare with, which the hits have reported.
    bool without_intervals = contents.intervals == 0 && contents.summary_hits > 0;
    if (contents.layout != Layout::brief && !without_intervals && longest != contents.longest)
        report_problem(check, encoded<"全試行終了後情報の最大はまりが%lldです（読んだ最大は%lld）">,
                       longest, contents.longest);
    if (check.follower != nullptr)
        check.follower->follow_totals(contents);
}

void check_summary_average(LogCheck& check, std::string_view text)
{
    const LogContents& contents = check.contents;
    std::array<Field, 1> field;
    std::size_t count;
    bool valid = contents.summary_hits == 0
                     ? is_no_average(text)
                     : split_fields(text, field, count) && read_average(field[0], true);
    if (!valid)
        report_problem(check, "%s", encoded<"全試行終了後情報の平均はまりではありません">);
    else if (contents.summary_hits != 0)
        check_average(check, field[0].text, contents.summary_spins, contents.summary_hits, true);
}

struct SummaryLine {
    Label label;
    const char* name;
};

// The lines after the blank one, in the order of the stages.
constexpr SummaryLine kSummaryLines[] = {
    {kSummarySpins, encoded<"全試行終了後情報の総回転数">},
    {kSummaryHits, encoded<"全試行終了後情報の大当り回数">},
    {kSummaryAverage, encoded<"全試行終了後情報の平均はまり">},
    {kSummaryLongest, encoded<"全試行終了後情報の最大はまり">},
};

}  // namespace

void check_summary_line(LogCheck& check, std::string_view line)
{
    Stage stage = check.stage;
    const SummaryLine& expected =
        kSummaryLines[static_cast<int>(stage) - static_cast<int>(Stage::summary_spins)];
    check.stage = static_cast<Stage>(static_cast<int>(stage) + 1);
    Count value;
    if (!strip_label(check, line, expected.label) ||
        (stage != Stage::summary_average && !read_number(check, line, value))) {
        if (check.problems == check.problems_before_line)
            report_problem(check, encoded<"%sではありません">, expected.name);
        check.stage = Stage::done;
        return;
    }
    switch (stage) {
    case Stage::summary_spins:
        check_summary_spins(check, value);
        break;
    case Stage::summary_hits:
        check_summary_hits(check, value);
        break;
    case Stage::summary_average:
        check_summary_average(check, line);
        break;
    default:
        check_summary_longest(check, value);
        break;
    }
}
