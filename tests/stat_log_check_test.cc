// What the check accepts of a run's lines for the steps after it, in their order, and what its
// contents say of the run once it is read; the problems it finds are those of
// stat_file_reading_test.cc.
#include "stat/check/log_check.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "stat/read/parse_line.h"
#include "stat_logs.h"
#include "text_encoding.h"

namespace {

struct Checked {
    // intervals, "hits/spins" for a brief line, "end N", "totals", "screen", "begins run"
    std::string accepted;
    std::string problems;
    LogContents contents;
};

// Every line of `log` parsed as the check expects it and checked, up to a line that begins the next
// run.
Checked check_lines(const std::string& log, bool brief_intervals_given = false)
{
    LogCheck check;
    check.brief_intervals_given = brief_intervals_given;
    Checked result;
    Count line_number = 0;
    for (std::size_t start = 0; start < log.size();) {
        std::size_t end = log.find('\n', start);
        std::string_view line = std::string_view(log).substr(start, end - start);
        start = end + 1;
        CheckedLine checked =
            check_line(check, parse_results_line(line, part_expected(check)), ++line_number);
        for (const std::string& problem : checked.problems)
            result.problems += std::to_string(line_number) + ": " + problem + "\n";
        for (int i = 0; i < checked.interval_count; ++i)
            result.accepted += std::to_string(checked.intervals[static_cast<std::size_t>(i)]) + " ";
        if (checked.brief_line)
            result.accepted += std::to_string(checked.brief_line->hits) + "/" +
                               std::to_string(checked.brief_line->spins) + " ";
        if (checked.run_end)
            result.accepted += "end " + std::to_string(*checked.run_end) + " ";
        if (checked.totals)
            result.accepted += "totals ";
        if (checked.rest_unchecked)
            result.accepted += "rest unchecked ";
        if (checked.screen_line)
            result.accepted += "screen ";
        // The next run's lines are the next check's.
        if (checked.begins_run) {
            result.accepted += "begins run ";
            break;
        }
    }
    result.contents = check.contents;
    return result;
}

std::string describe(const LogContents& contents)
{
    constexpr const char* kLayoutNames[] = {"none", "list", "list -m", "list -i", "list -m -i",
                                            "table", "brief"};
    constexpr const char* kEncodingNames[] = {"unknown", "cp932", "utf8"};
    return std::string(kLayoutNames[static_cast<int>(contents.layout)]) + ", " +
           kEncodingNames[static_cast<int>(contents.encoding)] + ", " +
           std::to_string(contents.intervals) + " intervals of " + std::to_string(contents.spins) +
           " spins up to " + std::to_string(contents.longest) + ", final spins " +
           std::to_string(contents.final_spins) + ", totals " +
           std::to_string(contents.summary_spins) + " " + std::to_string(contents.summary_hits) +
           " " + std::to_string(contents.summary_longest);
}

struct AcceptedLog {
    const char* what;
    std::string log;
    bool cp932;
    std::string accepted;
    std::string contents;
    std::string problems = "";
};

TEST(LogCheck, HandsOnWhatItAcceptsOfEachRunInItsOrder)
{
    const std::string twelve = "97 155 135 44 424 195 310 6 33 471 39 252 ";
    const AcceptedLog logs[] = {
        // The totals' spins end a run of intervals, where no padded row did.
        {"list -m -i -t", kTwelveHitsRunning + kTwelveTotalsAt2200, true,
         twelve + "end 2200 totals ",
         "list -m -i, cp932, 12 intervals of 2161 spins up to 471, final spins -1, "
         "totals 2200 12 471"},
        {"table -t, padded last row",
         kTableHeader + kTwelveTableRows.substr(0, 80) +
             "   39  252                                         :      12       2200  183.33\n" +
             kTwelveTotalsAt2200,
         false, twelve + "end 2200 totals ",
         "table, utf8, 12 intervals of 2161 spins up to 471, final spins 2200, totals 2200 12 471"},
        {"brief lines -t",
         kBriefLines + "\n　総回転数：381200\n大当り回数：2000\n平均はまり： 190.60\n最大はまり：1700\n",
         true, "1000/189445 2000/381009 totals ",
         "brief, cp932, 0 intervals of 0 spins up to 0, final spins -1, totals 381200 2000 1700"},
        // A refused interval is not handed on; a totals cut off leave the rest of them unread.
        {"an interval of 0, totals cut off", "   97\n    0\n  155\n\n　総回転数：252\n", false,
         "97 155 end 252 ",
         "list, utf8, 2 intervals of 252 spins up to 155, final spins -1, totals 252 -1 -1",
         "2: 0回転のはまりがあります\n"},
        // A brief line that breaks the sequence is not handed on; nor is anything after the totals
        // but the next run.
        {"brief lines that skip a thousand hits, a line after the totals",
         kBriefLines + "      4000 /     800000 = 1 /  200.00\n" +
             "\n　総回転数：800000\n大当り回数：4000\n平均はまり： 200.00\n最大はまり：1700\nhello\n",
         false, "1000/189445 2000/381009 totals rest unchecked ",
         "brief, utf8, 0 intervals of 0 spins up to 0, final spins -1, totals 800000 4000 1700",
         "3: 簡略表示の大当り回数が4000です（3000のはずです）\n9: 全試行終了後情報の後に行があります\n"},
        // Where the next run begins, its line is left to the next run's check.
        {"the totals, the completion message and the next run",
         kTwelveHitsRunning + kTwelveTotalsAt2200 + "\n\a終了しました.\n" + kTwelveHitsRunning.substr(0, 34),
         false, twelve + "end 2200 totals screen begins run ",
         "list -m -i, utf8, 12 intervals of 2161 spins up to 471, final spins -1, totals 2200 12 471"},
        {"a brief line of the thousandth hit again", kBriefLines + kBriefLines, false,
         "1000/189445 2000/381009 begins run ",
         "brief, unknown, 0 intervals of 0 spins up to 0, final spins -1, totals -1 -1 -1"},
        // The totals alone are a brief run of fewer than 1000 hits, whose spins end no run of
        // intervals.
        {"totals alone", "\n　総回転数：189444\n大当り回数：999\n平均はまり： 189.63\n最大はまり：1201\n",
         false, "totals ",
         "none, utf8, 0 intervals of 0 spins up to 0, final spins -1, totals 189444 999 1201"},
        {"nothing", "", false, "",
         "none, unknown, 0 intervals of 0 spins up to 0, final spins -1, totals -1 -1 -1"},
    };
    for (const AcceptedLog& log : logs) {
        SCOPED_TRACE(log.what);
        Checked checked = check_lines(log.cp932 ? to_cp932(log.log) : log.log, true);
        EXPECT_EQ(log.accepted, checked.accepted);
        EXPECT_EQ(log.contents, describe(checked.contents));
        EXPECT_EQ(to_build_encoding(log.problems), checked.problems);
    }
}

}  // namespace
