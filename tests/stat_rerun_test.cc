// End-to-end: the command that drawstat's run line names writes the file again, byte for byte.
// Each row runs a program in one layout and with one kind of limit, reads its file with drawstat,
// holds the whole run line against its text, and then runs the command the line names and
// compares what it writes with the file; runs stopped by a signal are compared the same way.
#include <gtest/gtest.h>

#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

#include "process_wait.h"
#include "run_program.h"
#include "text_encoding.h"

namespace {

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawTwo = DRAWTWO_PATH;
const std::string kDrawStat = DRAWSTAT_PATH;

const std::string kRunLineStart = "　実行：run.txt　";

// The report's run line of the file run.txt, read with `others`, in UTF-8, or what the report
// was when it has none.
std::string run_line(const TemporaryFolder& folder, const std::vector<std::string>& others = {})
{
    std::vector<std::string> arguments = {"--no-plot", "run.txt"};
    arguments.insert(arguments.end(), others.begin(), others.end());
    ProgramResult report = run_program(kDrawStat, arguments, folder.path());
    std::string text = from_build_encoding(report.out);
    std::size_t start = text.find(kRunLineStart);
    if (report.status != 0 || start == std::string::npos)
        return "no run line in:\n" + text + from_build_encoding(report.err);
    return text.substr(start, text.find('\n', start) - start);
}

// The command of a run line: what stands between the file's name and the share of the cycle.
std::string command_of(const std::string& line)
{
    if (!line.starts_with(kRunLineStart))
        return "";
    std::string rest = line.substr(kRunLineStart.size());
    return rest.substr(0, rest.find("（"));
}

// Runs the command into again.txt in `folder` and returns what it wrote.
std::string written_by(const std::string& command, const TemporaryFolder& folder)
{
    std::istringstream words(command);
    std::string program;
    words >> program;
    std::vector<std::string> arguments = {"-p"};
    for (std::string word; words >> word;)
        arguments.push_back(word);
    arguments.push_back("again.txt");
    std::string path = program == "drawone" ? kDrawOne : program == "drawtwo" ? kDrawTwo : "";
    if (path.empty() || run_program(path, arguments, folder.path()).status != 0)
        return "(the command '" + command + "' did not run)";
    return read_file(folder.file("again.txt"));
}

void expect_written_again(const TemporaryFolder& folder, const std::string& line)
{
    std::string command = command_of(line);
    ASSERT_FALSE(command.empty()) << line;
    EXPECT_EQ(read_file(folder.file("run.txt")), written_by(command, folder)) << command;
}

// Every layout, each limit and the seed modulo 65536. A list without totals ends at its last hit
// whatever stopped it, so -w of its hits writes it; -n where the totals or a padded last row show
// spins after the last hit; -l drops -m and -i, and -b holds -t.
TEST(DrawStatRerun, NamesTheCommandThatWritesEveryLayoutAgain)
{
    struct Case {
        const std::string& program;
        std::vector<std::string> options;
        std::string line;
    };
    const Case cases[] = {
        {kDrawOne, {"-s12", "-w300"}, "drawone -s12 -w300（周期の0.002752%）"},
        {kDrawOne, {"-s12", "-w300", "-m"}, "drawone -s12 -w300 -m（周期の0.002752%）"},
        {kDrawTwo, {"-s12", "-w300", "-i"}, "drawtwo -s12 -w300 -i（周期の0.002715%）"},
        {kDrawOne, {"-s12", "-w300", "-m", "-i"}, "drawone -s12 -w300 -m -i（周期の0.002752%）"},
        {kDrawOne, {"-s12", "-n60000", "-m", "-i", "-t"},
         "drawone -s12 -n60000 -m -i -t（周期の0.002865%）"},
        {kDrawOne, {"-s12", "-n60000"}, "drawone -s12 -w317（周期の0.002845%）"},
        {kDrawTwo, {"-s3", "-n60000", "-l"}, "drawtwo -s3 -n60000 -l（周期の0.003002%）"},
        {kDrawOne, {"-s3", "-w300", "-l", "-t"}, "drawone -s3 -w300 -l -t（周期の0.003144%）"},
        {kDrawOne, {"-s4", "-n20000", "-l", "-t"}, "drawone -s4 -n20000 -l -t（周期の0.000952%）"},
        {kDrawOne, {"-s7", "-w40", "-m", "-i", "-l"}, "drawone -s7 -w40 -l（周期の0.000328%）"},
        {kDrawOne, {"-s5", "-b", "-w3000"}, "drawone -s5 -w3000 -b（周期の0.029436%、はまりは再生）"},
        {kDrawTwo, {"-s5", "-b", "-n700000"},
         "drawtwo -s5 -n700000 -b（周期の0.035050%、はまりは再生）"},
        {kDrawOne, {"-s70000", "-b", "-l", "-w30"}, "drawone -s4464 -w30 -l -t（周期の0.000381%）"},
        // Both limits: whichever the run met.
        {kDrawTwo, {"-s2", "-w20", "-n3000", "-t"}, "drawtwo -s2 -n3000 -t（周期の0.000151%）"},
        {kDrawTwo, {"-s2", "-w20", "-n30000", "-t"}, "drawtwo -s2 -w20 -t（周期の0.000203%）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + testing::PrintToString(c.options));
        TemporaryFolder folder;
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.begin(), "-p");
        arguments.push_back("run.txt");
        ASSERT_EQ(0, run_program(c.program, arguments, folder.path()).status);
        std::string line = run_line(folder);
        EXPECT_EQ(kRunLineStart + c.line, line);
        expect_written_again(folder, line);
    }
}

// A run that ended before its first hit, whose spins no other seed's first interval reaches: the
// one seed is named, and -b writes its totals as -t does. Alone it has no interval to report, so
// it is read with another file.
TEST(DrawStatRerun, NamesTheCommandOfARunWithoutAHit)
{
    TemporaryFolder folder;
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s6276", "-n2100", "-t", "run.txt"}, folder.path()).status);
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s1", "-w30", "other.txt"}, folder.path()).status);
    std::string line = run_line(folder, {"other.txt"});
    EXPECT_EQ(kRunLineStart + "drawone -s6276 -n2100 -b（周期の0.000100%）", line);
    expect_written_again(folder, line);
}

// A run stopped by SIGINT once it has written its first block: its table or brief lines and
// totals end where it stopped, at a hit or past one, and the command named writes them again.
// Each is bounded by a hit limit to a few megabytes should the signal come late.
TEST(DrawStatRerun, NamesTheCommandOfARunStoppedBySignal)
{
    const std::vector<std::string> layouts[] = {{"-w500000", "-l", "-t"}, {"-w500000", "-b"}};
    for (const std::vector<std::string>& layout : layouts) {
        SCOPED_TRACE(testing::PrintToString(layout));
        TemporaryFolder folder;
        std::vector<std::string> arguments = {"-p", "-s5"};
        arguments.insert(arguments.end(), layout.begin(), layout.end());
        arguments.push_back("run.txt");
        pid_t child = start_program(kDrawOne, arguments, folder.path(), folder.file("out"),
                                    folder.file("err"));
        ASSERT_GT(child, 0);
        wait_until([&] { return has_contents(folder.file("run.txt")); });
        kill(child, SIGINT);
        ASSERT_EQ(ended_by(SIGINT), wait_for_end(child)) << "the run was not stopped";
        expect_written_again(folder, run_line(folder));
    }
}

}  // namespace
