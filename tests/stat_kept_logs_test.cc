// End-to-end: drawstat reading logs as people keep them and name them, with its whole standard
// output and standard error and its exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "stat_helpers.h"
#include "text_encoding.h"

namespace {

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawTwo = DRAWTWO_PATH;
const std::string kDrawStat = DRAWSTAT_PATH;

ProgramResult drawstat(const std::vector<std::string>& arguments, const TemporaryFolder& folder)
{
    return run_program(kDrawStat, arguments, folder.path());
}

// What a program writes to its results, or with -p absent to the screen as well (2>&1).
std::string written_by(const std::string& program, std::vector<std::string> options,
                       const TemporaryFolder& folder, bool screen = false)
{
    std::string command = "exec '" + program + "'";
    for (const std::string& option : options)
        command += " " + option;
    ProgramResult run = run_program("/bin/sh", {"-c", command + (screen ? " 2>&1" : " 2>/dev/null")},
                                    folder.path());
    EXPECT_EQ(0, run.status) << command;
    return run.out;
}

// The name the report gives the `number`th of a file's several runs.
std::string run_name(const std::string& file, int number)
{
    return file + to_build_encoding("（" + std::to_string(number) + "番目の実行）");
}

const std::string kScreenLeftOut =
    "警告: drawone・drawtwoの画面の表示の行があります.画面の行は使いません\n";

// Runs appended to one file, day after day (drawone -p >> week.txt), are each named, replayed and
// pooled as files of their own are: the report of the file is the report of its runs written to
// files of those names. A plain list shows where a run begins only where the replay of the one
// before fails; the third run here is a copy of the first one's start.
TEST(DrawStatKeptLogs, NamesAndCountsAppendedRunsAsFilesOfTheirOwn)
{
    struct Appended {
        std::vector<std::string> layout;
        std::vector<std::string> hits;
    };
    const Appended files[] = {
        {{"-p"}, {"-w300", "-w400", "-w200"}},
        {{"-p", "-m", "-i"}, {"-w300", "-w400"}},
        {{"-p", "-l", "-t"}, {"-w300", "-w400"}},
        {{"-p", "-b"}, {"-w1500", "-w1200"}},
    };
    for (const Appended& appended : files) {
        SCOPED_TRACE(testing::PrintToString(appended.layout));
        TemporaryFolder folder;
        std::string week;
        std::vector<std::string> runs;
        for (std::size_t i = 0; i < appended.hits.size(); ++i) {
            std::vector<std::string> options = appended.layout;
            options.push_back(i == 1 ? "-s2" : "-s1");
            options.push_back(appended.hits[i]);
            std::string run = written_by(i == 1 ? kDrawTwo : kDrawOne, options, folder);
            week += run;
            runs.push_back(run_name("week.txt", static_cast<int>(i) + 1));
            write_file(folder.file(runs.back()), run);
        }
        write_file(folder.file("week.txt"), week);
        ProgramResult report = drawstat({"week.txt"}, folder);
        EXPECT_EQ(drawstat(runs, folder).out, report.out);
        EXPECT_EQ("", report.err);
        EXPECT_EQ(0, report.status);
    }
}

// A plain list's next run may begin with the intervals its run before would have had next: the
// replay of the one before fails only a line or more after the join. Each run here begins with
// one, two or three of the first run's next intervals, and is found where it begins.
TEST(DrawStatKeptLogs, FindsAPlainListsJoinThatItsFirstLinesHide)
{
    struct Join {
        const char* hits_before;
        const char* next_seed;  // its first intervals are those of drawone -s1 after hits_before
    };
    const Join joins[] = {{"-w100", "-s11"}, {"-w104", "-s12397"}, {"-w247", "-s37835"}};
    for (const Join& join : joins) {
        SCOPED_TRACE(join.next_seed);
        TemporaryFolder folder;
        const std::string runs[] = {written_by(kDrawOne, {"-p", "-s1", join.hits_before}, folder),
                                    written_by(kDrawOne, {"-p", join.next_seed, "-w200"}, folder)};
        write_file(folder.file("week.txt"), runs[0] + runs[1]);
        write_file(folder.file(run_name("week.txt", 1)), runs[0]);
        write_file(folder.file(run_name("week.txt", 2)), runs[1]);
        ProgramResult report = drawstat({"week.txt"}, folder);
        EXPECT_EQ(drawstat({run_name("week.txt", 1), run_name("week.txt", 2)}, folder).out,
                  report.out);
        EXPECT_EQ("", report.err);
        EXPECT_EQ(0, report.status);
    }
}

// A saved screen (drawone > all.txt 2>&1) has the banner, the completion message and their
// colours among the results: they are left out, saying so once, and the rest is read as the
// results alone are, in appended screens too.
TEST(DrawStatKeptLogs, ReadsASavedScreenAsItsResults)
{
    TemporaryFolder folder;
    std::string one = written_by(kDrawOne, {"-s1", "-w300", "-m"}, folder, true);
    std::string two = written_by(kDrawTwo, {"-s2", "-w200", "-l", "-t"}, folder, true);
    write_file(folder.file("all.txt"), one);
    write_file(folder.file("both.txt"), one + two);
    TemporaryFolder plain;
    write_file(plain.file("all.txt"), written_by(kDrawOne, {"-p", "-s1", "-w300", "-m"}, plain));
    write_file(plain.file(run_name("both.txt", 1)), written_by(kDrawOne, {"-p", "-s1", "-w300", "-m"}, plain));
    write_file(plain.file(run_name("both.txt", 2)),
               written_by(kDrawTwo, {"-p", "-s2", "-w200", "-l", "-t"}, plain));

    ProgramResult screen = drawstat({"all.txt"}, folder);
    EXPECT_EQ(drawstat({"all.txt"}, plain).out, screen.out);
    EXPECT_EQ(to_build_encoding("drawstat: all.txt:1: " + kScreenLeftOut), screen.err);
    EXPECT_EQ(0, screen.status);
    ProgramResult screens = drawstat({"both.txt"}, folder);
    EXPECT_EQ(drawstat({run_name("both.txt", 1), run_name("both.txt", 2)}, plain).out, screens.out);
    EXPECT_EQ(to_build_encoding("drawstat: both.txt:1: " + kScreenLeftOut), screens.err);
    EXPECT_EQ(0, screens.status);
}

// A problem of a later run says which run it is in, from which line: here two intervals swapped
// in the second of two plain lists, where the second run, taken for a third one, fits no seed.
TEST(DrawStatKeptLogs, SaysWhichRunALaterRunsProblemIsIn)
{
    TemporaryFolder folder;
    std::string week = written_by(kDrawOne, {"-p", "-s1", "-w300"}, folder) +
                       written_by(kDrawOne, {"-p", "-s2", "-w400"}, folder);
    std::string swapped = swap_lines(week, 312);
    ASSERT_NE(week, swapped);
    write_file(folder.file("week.txt"), swapped);
    ProgramResult refused = drawstat({"week.txt"}, folder);
    EXPECT_EQ(to_build_encoding("drawstat: week.txt:312: 2番目の実行（301行目から）："
                                "drawoneにもdrawtwoにもここまでを書く種がありません（別の版の記録なら--no-replay）\n"),
              refused.err);
    EXPECT_EQ("", refused.out);
    EXPECT_EQ(1, refused.status);
}

// -b always writes the totals: brief lines without them are of a run cut off (head -n 10), which
// is said, and what was read is reported: the intervals of its run up to the last brief line.
TEST(DrawStatKeptLogs, WarnsOfABriefRunWithoutItsTotals)
{
    TemporaryFolder folder;
    std::string brief = written_by(kDrawOne, {"-p", "-s7", "-b", "-w20000"}, folder);
    write_file(folder.file("cut.txt"), first_lines(brief, 10));
    write_file(folder.file("list.txt"), written_by(kDrawOne, {"-p", "-s7", "-w10000"}, folder));
    ProgramResult cut = drawstat({"--histogram", "cut.txt"}, folder);
    EXPECT_EQ(drawstat({"--histogram", "list.txt"}, folder).out, cut.out);
    EXPECT_EQ(to_build_encoding("drawstat: cut.txt:10: 警告: 全試行終了後情報がありません（途中で切れた結果？）\n"),
              cut.err);
    EXPECT_EQ(0, cut.status);
}

// A name with an escape sequence, a line feed, a byte of neither encoding and a backslash is
// shown escaped wherever drawstat shows it: the report's run line, the comparison's samples, a
// problem of the file, a file that cannot be read, the plot's messages.
TEST(DrawStatNames, ShowsANameEscapedWhereverItIsShown)
{
    TemporaryFolder folder;
    const std::string name = "a\x1b[31m\nb\xff\\.txt";
    const std::string shown = "a\\033[31m\\nb\\xFF\\\\.txt";
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s1", "-w12", "plain.txt"}, folder.path()).status);
    ASSERT_EQ(0, run_program(kDrawTwo, {"-p", "-s1", "-w12", "other.txt"}, folder.path()).status);
    write_file(folder.file(name), read_file(folder.file("plain.txt")));
    write_file(folder.file("d\x1b]0;x\a.txt"), "       1    97\n       3   155\n");

    ProgramResult report = drawstat({name}, folder);
    EXPECT_EQ(replace_all(drawstat({"plain.txt"}, folder).out, "plain.txt", shown), report.out);
    EXPECT_EQ("", report.err);
    ProgramResult comparison = drawstat({"--compare=" + name, "other.txt"}, folder);
    EXPECT_EQ(replace_all(drawstat({"--compare=plain.txt", "other.txt"}, folder).out, "plain.txt", shown),
              comparison.out);

    struct Refusal {
        std::vector<std::string> arguments;
        std::string messages;
        int status;
    };
    const Refusal refusals[] = {
        {{"d\x1b]0;x\a.txt"}, "drawstat: d\\033]0;x\\007.txt:2: 大当り番号が3です（2のはずです）\n", 1},
        {{"missing\n.txt"}, "drawstat: missing\\n.txt: ファイルやディレクトリがありません\n", 2},
        {{"--svg=" + name, name}, "drawstat: " + shown + ": 入力のファイルには図を書きません\n", 2},
        {{"--svg=no\x1b" "dir/plot.svg", "plain.txt"},
         "drawstat: no\\033dir/plot.svg: フォルダno\\033dirに新しいファイルを作れません："
         "ファイルやディレクトリがありません\n", 2},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(testing::PrintToString(refusal.arguments));
        ProgramResult refused = drawstat(refusal.arguments, folder);
        EXPECT_EQ(to_build_encoding(refusal.messages), refused.err);
        EXPECT_EQ(refusal.status, refused.status);
    }
}

}  // namespace
