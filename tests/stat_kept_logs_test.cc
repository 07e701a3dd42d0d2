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
    write_text(folder.file(name), read_file(folder.file("plain.txt")));
    write_text(folder.file("d\x1b]0;x\a.txt"), "       1    97\n       3   155\n");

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
         "drawstat: no\\033dir/plot.svg: ファイルやディレクトリがありません\n", 2},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(testing::PrintToString(refusal.arguments));
        ProgramResult refused = drawstat(refusal.arguments, folder);
        EXPECT_EQ(to_build_encoding(refusal.messages), refused.err);
        EXPECT_EQ(refusal.status, refused.status);
    }
}

}  // namespace
