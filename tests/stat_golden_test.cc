// End-to-end: drawstat's whole reports, of runs of the built programs with fixed seeds or of
// intervals written here, against the golden files in tests/data, one a report shape. The files
// hold what the default build prints, in code page 932; with DRAW_UPDATE_GOLDEN=1 in the
// environment (tests/update_golden.sh) the test writes them instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "run_program.h"
#include "stat_helpers.h"
#include "text_encoding.h"

namespace {

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawTwo = DRAWTWO_PATH;
const std::string kDrawStat = DRAWSTAT_PATH;
const std::string kIconv = "/usr/bin/iconv";
const std::string kGoldenFolder = DRAW_TEST_DATA;
const std::string kGoldenExtension = ".txt";
const char* const kUpdateCommand = "tests/update_golden.sh BUILD_DIR";

// A program run in the test's folder to make drawstat's input.
struct Step {
    std::string program;
    std::vector<std::string> arguments;
};

// Intervals written one a line, as --numbers reads them.
struct NumbersFile {
    std::string name;
    std::vector<Count> intervals;
};

struct Golden {
    std::string file;  // in tests/data
    std::vector<Step> steps = {};
    std::vector<NumbersFile> numbers = {};
    std::vector<std::string> drawstat = {};
    std::string standard_input = "";  // a file of the folder; else /dev/null
};

// `per_value[i]` intervals of i + 1 spins each, and the `longer` ones after them.
std::vector<Count> intervals_of_counts(const std::vector<int>& per_value,
                                       std::initializer_list<Count> longer = {})
{
    std::vector<Count> intervals;
    for (std::size_t value = 0; value < per_value.size(); ++value)
        intervals.insert(intervals.end(), static_cast<std::size_t>(per_value[value]),
                         static_cast<Count>(value + 1));
    intervals.insert(intervals.end(), longer);
    return intervals;
}

const Step kTwelveHitsOfDrawOne = {kDrawOne, {"-p", "-s1", "-w12", "one.txt"}};

const Golden kGoldens[] = {
    // drawone -s1 -w12 not replayed, so without its run or the generator's column. By hand: 2161
    // spins, mean 180.08, the sample's standard deviation 155.60; sorted 6 33 39 44 97 135 155
    // 195 252 310 424 471, so the median (the 6th) is 135, 90 % (the 11th) 424, 99 % and 99.9 %
    // (the 12th) 471; four intervals reach 200, two 400, none 600. The law: mean 200, deviation
    // sqrt(0.995) x 200 = 199.50, P(>= 200) = 0.995^199 = 36.880 %. Too few for the test.
    {.file = "report_twelve_hits_not_replayed.txt",
     .steps = {kTwelveHitsOfDrawOne},
     .drawstat = {"--no-replay", "one.txt"}},
    // The same run, named: the generator's law is a third column, its intervals over the whole
    // cycle, with the longest the generator can give, and its share of each tail row, also of the
    // row --tail names; Pearson's test stays against the ideal law. The lap's figures are worked
    // out plainly in StatStatistics.FiguresOfTheGeneratorsLawAreThoseOfItsWholeLap.
    {.file = "report_twelve_hits_with_cycle_and_named_tail.txt",
     .steps = {kTwelveHitsOfDrawOne},
     .drawstat = {"--tail=1500", "one.txt"}},
    // drawone -s1 -w12 and drawtwo -s1 -w12 pooled, the second in the other encoding and read
    // from standard input. By hand: 24 intervals, 4016 spins, mean 167.33, sample deviation
    // 143.52; sorted, the 12th is 135, the 22nd 424 and the 24th 483; 7 reach 200 and 3 reach
    // 400. The law's longest of 24 is 711: the smallest k with (1 - 0.995^k)^24 >= 1/2.
    {.file = "report_both_programs_pooled.txt",
     .steps = {kTwelveHitsOfDrawOne,
               {kDrawTwo, {"-p", "-s1", "-w12", "-l", "-t", "two.txt"}},
               {kIconv, {"-f", kBuildEncoding, "-t", kOtherEncoding, "-o", "two-other.txt",
                         "two.txt"}}},
     .drawstat = {"one.txt", "-"},
     .standard_input = "two-other.txt"},
    // drawone -s1 -n2200 -l: the padded last row shows the 39 spins after the last hit, so the
    // command that writes the file again is the -n one, though the file has no totals, and the
    // odds are its 12 hits over 2200 spins.
    {.file = "report_table_stopped_by_spins.txt",
     .steps = {{kDrawOne, {"-p", "-s1", "-n2200", "-l", "table.txt"}}},
     .drawstat = {"table.txt"}},
    // One hit of 97 spins, which 235 seeds of drawone and 213 of drawtwo begin with.
    {.file = "report_short_file_of_several_seeds.txt",
     .steps = {{kDrawOne, {"-p", "-s1", "-w1", "one.txt"}}},
     .drawstat = {"one.txt"}},
    // A machine's decimal odds. Worked out to 40 digits apart from the program: at p = 1/319.6
    // the deviation is sqrt(1 - p)/p = 319.10; the median 222, 90 % 735, 99 % 1470 and 99.9 %
    // 2205; the longest of 3000 is 2672 as often as not; the tail rows at 1 to 10 times 319.6 at
    // the nearest spin, 320 639 959 1278 1598 2237 3196, where the law's shares are 36.799 %
    // 13.542 % 4.968 % 1.828 % 0.671 % 0.091 % 0.004 %, once in 2.72 7.38 20.13 54.70 149.11
    // 1104.57 22304.49 intervals and 868 2360 6433 17482 47657 353021 7128516 spins.
    {.file = "report_decimal_odds.txt",
     .steps = {{kDrawOne, {"-p", "-s12", "-w3000", "one.txt"}}},
     .drawstat = {"--odds=319.6", "--no-plot", "one.txt"}},
    // Dry spells of 100000 and 150000 spins, which the law has once in 4.895 x 10^217 and
    // 3.4333 x 10^326 intervals (the second beyond a double), and once in 9.790 x 10^219 and
    // 6.867 x 10^328 spins: each figure in the room of its column, the labels widened to the
    // longest.
    {.file = "report_tail_beyond_a_double.txt",
     .steps = {kTwelveHitsOfDrawOne},
     .drawstat = {"--tail=100000,150000", "--no-plot", "one.txt"}},
    // The extremes of the figures: an interval of 2^63 - 1 spins, and at odds of a billion 999
    // intervals of 1 spin and one of 10^12. Every line stays within 80 columns, the figures that
    // their columns do not hold in exponent form.
    {.file = "report_interval_of_2_to_63.txt",
     .numbers = {{"one.txt", {9223372036854775807}}},
     .drawstat = {"--numbers", "one.txt"}},
    {.file = "report_odds_of_a_billion.txt",
     .numbers = {{"sample.txt", intervals_of_counts({999}, {1'000'000'000'000})}},
     .drawstat = {"--numbers", "--odds=1000000000", "sample.txt"}},
    // A brief file: its lines name its run, whose intervals are replayed, enough for the test.
    {.file = "report_brief_file_replayed.txt",
     .steps = {{kDrawOne, {"-p", "-s1", "-b", "-w1000", "brief.txt"}}},
     .drawstat = {"brief.txt"}},
    // Runs stopped by their spins, which go on past their last hits: drawone -s5 -n100000 -t,
    // whose totals say 486 hits and 100000 spins, and drawtwo -s5 -n100000 -l, whose padded last
    // row says 476 hits at 100000 spins. Their intervals add up to 99878 and 99917 spins: 122 and
    // 83 spins come after the last hits, and the report's total counts them, 200000.
    {.file = "report_runs_stopped_past_their_last_hits.txt",
     .steps = {{kDrawOne, {"-p", "-s5", "-n100000", "-t", "one.txt"}},
               {kDrawTwo, {"-p", "-s5", "-n100000", "-l", "two.txt"}}},
     .drawstat = {"one.txt", "two.txt"}},
    // A brief run past its first hit's place on the cycle again: 10487500 hits of drawone, more
    // than the lap's 10485760, with two lines and the totals past the first lap, which are held
    // against the lap's places they fall at. It is counted as one lap, every interval whole, so
    // that every figure of the observed column is the 周期 column's, and the tail's counts and
    // shares are the lap's; its spins are the lap's, 2097152000.
    {.file = "report_brief_run_past_the_lap.txt",
     .steps = {{kDrawOne, {"-p", "-s4242", "-w10487500", "-b", "lap.txt"}}},
     .drawstat = {"lap.txt"}},
    // The test's own sample of 2000 at 1/200, whose every figure
    // StatStatistics.AgreeWithTheTestsOwnComputationOfALargeSample works out from the sample.
    {.file = "report_sample_of_the_law_with_test.txt",
     .numbers = {{"sample.txt", sample_of_law(1.0 / 200, 2000)}},
     .drawstat = {"--numbers", "sample.txt"}},
    // A single interval has no standard deviation.
    {.file = "report_single_interval.txt",
     .numbers = {{"one.txt", {3}}},
     .drawstat = {"--numbers", "--odds=2", "one.txt"}},
    // Dry spells the user names join the usual rows in order, a length named twice or among them
    // shown once. At 1/2 everything is exact: P(>= k) = 2^-(k-1), once in 2^k spins by the law,
    // and of the 5 intervals (12 spins) 2 reach 3, so once in 6 spins. The longest of 5 reaches 5
    // with the chance 1 - (15/16)^5 = 27.58 %. The histogram's rows are one spin wide; the law
    // expects 2.5, 1.25 and 0.625 of 1, 2 and 3 spins, and less than half of one beyond, where it
    // has no mark.
    {.file = "report_named_dry_spells.txt",
     .numbers = {{"five.txt", {1, 1, 2, 3, 5}}},
     .drawstat = {"--numbers", "--odds=2", "--tail=3,5,4,4,2", "five.txt"}},
    // A sample of the law at 1/2 in its six bins {1} ... {6 or more}, which expect 50 25 12.5
    // 6.25 3.125 3.125 of 100 intervals. 65 11 12 6 3 3 gives chi-square 15^2/50 + 14^2/25 +
    // 0.5^2/12.5 + 0.25^2/6.25 + 2 x 0.125^2/3.125 = 12.38 with 5 degrees of freedom, between the
    // 5 % point 11.07 and the 1 % point 15.09; 70 8 10 6 3 3 gives 8 + 11.56 + 0.5 + 0.02 =
    // 20.08, beyond both.
    {.file = "report_departs_at_five_percent_only.txt",
     .numbers = {{"sample.txt", intervals_of_counts({65, 11, 12, 6, 3, 3})}},
     .drawstat = {"--numbers", "--odds=2", "sample.txt"}},
    {.file = "report_departs_at_both_levels.txt",
     .numbers = {{"sample.txt", intervals_of_counts({70, 8, 10, 6, 3, 3})}},
     .drawstat = {"--numbers", "--odds=2", "sample.txt"}},
    // An empty file among the files, which a FIFO stopped before its writer came is as well: it
    // holds no results, and so hides no run, and the generator's column stays.
    {.file = "report_pooled_with_an_empty_file.txt",
     .steps = {kTwelveHitsOfDrawOne},
     .numbers = {{"empty.txt", {}}},
     .drawstat = {"one.txt", "empty.txt"}},
    // Two runs of drawone, the first sample pooled from two files, and the second from another
    // seed: nothing tells them apart.
    {.file = "compare_runs_of_one_program.txt",
     .steps = {{kDrawOne, {"-p", "-s1", "-w300", "-m", "-i", "one1.txt"}},
               {kDrawOne, {"-p", "-s2", "-w300", "-m", "-i", "one2.txt"}},
               {kDrawOne, {"-p", "-s3", "-w300", "-m", "-i", "one3.txt"}}},
     .drawstat = {"--compare=one1.txt", "--compare=one3.txt", "one2.txt"}},
    // Two runs of drawone whose windows overlap: -s10865 starts inside -s6772's window, and of
    // their 10000 hits each 8845 are the same; the test compares the 1155 each holds alone
    // (DrawStatCompare.TestsOnlyTheHitsThatOneSideAloneHolds works them out plainly).
    {.file = "compare_overlapping_windows.txt",
     .steps = {{kDrawOne, {"-p", "-s6772", "-w10000", "c.txt"}},
               {kDrawOne, {"-p", "-s10865", "-w10000", "d.txt"}}},
     .drawstat = {"--compare", "c.txt", "d.txt"}},
    // A run compared with itself, as a list and as a table: the same hits, and no test.
    {.file = "compare_run_with_itself.txt",
     .steps = {{kDrawOne, {"-p", "-s6772", "-w1000", "list.txt"}},
               {kDrawOne, {"-p", "-s6772", "-w1000", "-l", "table.txt"}}},
     .drawstat = {"--compare", "list.txt", "table.txt"}},
    // The same with an empty file beside the table, which names no run but holds no hit either:
    // the hits both sides hold are still found.
    {.file = "compare_run_with_itself_and_an_empty_file.txt",
     .steps = {{kDrawOne, {"-p", "-s6772", "-w1000", "list.txt"}},
               {kDrawOne, {"-p", "-s6772", "-w1000", "-l", "table.txt"}}},
     .numbers = {{"empty.txt", {}}},
     .drawstat = {"--compare", "list.txt", "table.txt", "empty.txt"}},
    // Two samples doctored at 1/2, in the law's six bins {1} ... {6 or more}: 50 25 12 7 3 3
    // against 20 20 20 20 10 10. Each bin's count is expected half from each, 35 22.5 16 13.5 6.5
    // 6.5, so chi-square = 2 (15^2/35 + 2.5^2/22.5 + 4^2/16 + 6.5^2/13.5 + 2 x 3.5^2/6.5) = 29.21
    // with 5 degrees of freedom, far beyond the 1 % point 15.09.
    {.file = "compare_samples_that_differ.txt",
     .numbers = {{"a.txt", intervals_of_counts({50, 25, 12, 7, 3, 3})},
                 {"b.txt", intervals_of_counts({20, 20, 20, 20, 10, 10})}},
     .drawstat = {"--numbers", "--odds=2", "--compare", "a.txt", "b.txt"}},
    // A day of 3000 spins alone, which reads no file, standard input neither, though it holds
    // intervals. Its figures are checked in SeedDays.EverySeedsDayOverTheLapIsItsRunSpunPlainly:
    // the law's against literals, the seeds' against each seed's run spun plainly.
    {.file = "day_of_3000_spins_alone.txt",
     .numbers = {{"intervals.txt", {97, 155}}},
     .drawstat = {"--day=3000"},
     .standard_input = "intervals.txt"},
    // The day's table in the report, with each file's first 3000 spins placed: drawone -s1 -n3000
    // holds 18 hits, the longest 471 spins, as its totals say; drawtwo -s5's table goes beyond
    // the day; drawone -s1 -w12 ends at 2161 spins, short of it; a single interval of 97
    // spins, which many seeds begin with, names no run to make again; and an empty file has no
    // day at all.
    {.file = "report_with_day_of_3000_spins.txt",
     .steps = {{kDrawOne, {"-p", "-s1", "-n3000", "-t", "day.txt"}},
               {kDrawTwo, {"-p", "-s5", "-w100", "-l", "two.txt"}},
               kTwelveHitsOfDrawOne,
               {kDrawOne, {"-p", "-s1", "-w1", "one_hit.txt"}}},
     .numbers = {{"empty.txt", {}}},
     .drawstat = {"--day=3000", "day.txt", "two.txt", "one.txt", "one_hit.txt", "empty.txt"}},
    // Three runs appended to one file, day after day: a plain list, a table with its totals and
    // a copy of the first run's start, each named as the file's run it is and pooled as a file;
    // with runs of both programs, no generator's column.
    {.file = "report_appended_runs.txt",
     .steps = {{"/bin/sh",
                {"-c", "'" + kDrawOne + "' -p -s1 -w300 > week.txt && '" + kDrawTwo +
                           "' -p -s2 -w200 -l -t >> week.txt && '" + kDrawOne +
                           "' -p -s1 -w100 >> week.txt"}}},
     .drawstat = {"week.txt"}},
    // A name shown escaped: its escape sequence, line feed, byte of neither encoding and
    // backslash.
    {.file = "report_escaped_name.txt",
     .steps = {{kDrawOne, {"-p", "-s1", "-w12", "./a\x1b[31m\nb\xff\\.txt"}}},
     .drawstat = {"a\x1b[31m\nb\xff\\.txt"}},
    // drawone -s167 -w4, whose longest is 73, as the table for other tools, with the generator's
    // column.
    {.file = "histogram_four_hits_with_cycle.txt",
     .steps = {{kDrawOne, {"-p", "-s167", "-w4", "four.txt"}}},
     .drawstat = {"--histogram", "four.txt"}},
    // drawone -s1 -w12 in bins of 100 spins, each row from `interval` to `interval_to`, up to the
    // bin of its longest, 471: 5 intervals of 1 to 100 spins, 3 of 101 to 200, ...; the law
    // expects 12 x (1 - 0.995^100) = 4.73 in the first and 0.995^100 times as many in each next.
    {.file = "histogram_twelve_hits_in_bins.txt",
     .steps = {kTwelveHitsOfDrawOne},
     .drawstat = {"--histogram", "--bin-width=100", "one.txt"}},
};

bool updating_golden_files()
{
    const char* update = std::getenv("DRAW_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

void make_inputs(const Golden& golden, const TemporaryFolder& folder)
{
    for (const Step& step : golden.steps)
        ASSERT_EQ(0, run_program(step.program, step.arguments, folder.path()).status)
            << step.program << " " << testing::PrintToString(step.arguments);
    for (const NumbersFile& numbers : golden.numbers) {
        std::string lines;
        for (Count interval : numbers.intervals)
            lines += std::to_string(interval) + "\n";
        write_file(folder.file(numbers.name), lines);
    }
}

ProgramResult run_drawstat(const Golden& golden, const TemporaryFolder& folder)
{
    if (golden.standard_input.empty())
        return run_program(kDrawStat, golden.drawstat, folder.path());
    std::string command = "exec '" + kDrawStat + "'";
    for (const std::string& argument : golden.drawstat)
        command += " '" + argument + "'";
    return run_program("/bin/sh", {"-c", command + " < '" + golden.standard_input + "'"},
                       folder.path());
}

// What drawstat printed, in UTF-8 for a failure to show, or as it is where it is no text of the
// build's encoding.
std::string readable(const std::string& printed)
{
    try {
        return from_build_encoding(printed);
    } catch (const std::runtime_error&) {
        return printed;
    }
}

// The row's report against its golden file, or written to it when updating.
void check_report(const Golden& golden)
{
    TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(make_inputs(golden, folder));
    ProgramResult result = run_drawstat(golden, folder);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(0, result.status);
    const std::string path = kGoldenFolder + "/" + golden.file;
    if (updating_golden_files()) {
        if (result.err.empty() && result.status == 0)
            write_file(path, cp932_form_of_printed(result.out));
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path))
        << path << " is missing: make it with " << kUpdateCommand;
    const std::string expected = printed_form_of_cp932(read_file(path));
    if (expected == result.out)
        return;
    EXPECT_EQ(readable(expected), readable(result.out))
        << "to see the change as a diff, and keep it if it is meant: " << kUpdateCommand;
    ADD_FAILURE() << "drawstat's output and " << golden.file << " differ in their bytes";
}

TEST(StatGolden, PrintsTheWholeReportOfEachRow)
{
    for (const Golden& golden : kGoldens) {
        SCOPED_TRACE(golden.file + " " + testing::PrintToString(golden.drawstat));
        check_report(golden);
    }
}

// A golden file that no row makes would go on looking checked after its row is gone.
TEST(StatGoldenFiles, AreEachMadeByARowOfTheTable)
{
    std::vector<std::string> rows;
    for (const Golden& golden : kGoldens)
        rows.push_back(golden.file);
    for (const auto& entry : std::filesystem::directory_iterator(kGoldenFolder)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == kGoldenExtension) {
            EXPECT_TRUE(std::find(rows.begin(), rows.end(), name) != rows.end())
                << name << " is made by no row of the table; remove it";
        }
    }
}

}  // namespace
