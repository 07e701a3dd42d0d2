// End-to-end: drawstat reading what the built drawone and drawtwo wrote, with its whole standard
// output and standard error and its exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "stat_helpers.h"
#include "text_encoding.h"

namespace {

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawTwo = DRAWTWO_PATH;
const std::string kDrawStat = DRAWSTAT_PATH;

const std::vector<Count> kTwoSeedOne = {127, 46, 201, 78, 38, 152, 23, 307, 190, 483, 191, 19};

const std::string kUsage =
    "Usage: drawstat [--odds=N] [--histogram] [--svg=FILE] [--no-replay] [FILE...]\n"
    "Reads the results of drawone or drawtwo (standard input when no FILE or '-' is given)\n"
    "and reports how the intervals between hits are distributed, beside the geometric law.\n"
    "\n"
    "  --odds=N      compare with a hit chance of 1/N (default 200)\n"
    "  --histogram   write a tab-separated table of the counts of every interval instead\n"
    "  --svg=FILE    also draw a histogram of the intervals into FILE as SVG\n"
    "  --no-replay   check the lines among themselves only, without naming the run\n"
    "  --help        show this text\n"
    "  --version     show the version\n";

// The table --histogram writes for these intervals, worked out here at 1/200.
std::string histogram_of(const std::vector<Count>& intervals)
{
    std::string out = "interval\tobserved\texpected\n";
    Count longest = *std::max_element(intervals.begin(), intervals.end());
    double n = static_cast<double>(intervals.size());
    for (Count k = 1; k <= longest; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "%lld\t%lld\t%.6g\n", k,
                      static_cast<Count>(std::count(intervals.begin(), intervals.end(), k)),
                      n / 200 * std::pow(0.995, static_cast<double>(k - 1)));
        out += line;
    }
    return out;
}

// The file in the encoding the programs of this build do not write.
std::string in_other_encoding(const std::string& path)
{
#ifdef DRAW_TEXT_UTF8
    const char* from = "UTF-8";
    const char* to = "CP932";
#else
    const char* from = "CP932";
    const char* to = "UTF-8";
#endif
    TemporaryFolder folder;
    run_program("/usr/bin/iconv", {"-f", from, "-t", to, path}, ".", folder.file("out"));
    return read_file(folder.file("out"));
}

void write_file(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// Every layout either program writes, to a log file, read back in the encoding of the build and
// in the other one.
TEST(DrawStatProgram, ReadsEveryLayoutOfBothPrograms)
{
    struct Run {
        const std::string& program;
        std::vector<std::string> options;
        const std::vector<Count>& intervals;
    };
    const Run runs[] = {
        {kDrawOne, {"-s1", "-w12"}, kOneSeedOneIntervals},
        {kDrawOne, {"-s1", "-w12", "-m"}, kOneSeedOneIntervals},
        {kDrawOne, {"-s1", "-w12", "-i"}, kOneSeedOneIntervals},
        {kDrawOne, {"-s1", "-w12", "-m", "-i", "-t"}, kOneSeedOneIntervals},
        {kDrawOne, {"-s1", "-n2200", "-l", "-t"}, kOneSeedOneIntervals},
        {kDrawTwo, {"-s1", "-w12", "-l"}, kTwoSeedOne},
        {kDrawTwo, {"-s1", "-w10", "-l", "-t"},
         std::vector<Count>(kTwoSeedOne.begin(), kTwoSeedOne.begin() + 10)},
        {kDrawTwo, {"-s1", "-n1900", "-m", "-i", "-t"}, kTwoSeedOne},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.program + " " + testing::PrintToString(run.options));
        TemporaryFolder folder;
        std::vector<std::string> arguments = run.options;
        arguments.insert(arguments.begin(), "-p");
        arguments.push_back("run.txt");
        ASSERT_EQ(0, run_program(run.program, arguments, folder.path()).status);
        write_file(folder.file("run-other.txt"), in_other_encoding(folder.file("run.txt")));
        for (const char* log : {"run.txt", "run-other.txt"}) {
            ProgramResult result = run_program(kDrawStat, {"--histogram", log}, folder.path());
            EXPECT_EQ("", result.err);
            EXPECT_EQ(histogram_of(run.intervals), result.out);
            EXPECT_EQ(0, result.status);
        }
    }
}

// The line of the file numbered `number`, from 1, without its line feed.
std::string line_of(const std::string& text, int number)
{
    std::size_t start = 0;
    for (int line = 1; line < number; ++line)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// drawstat works out every average itself, so an average the programs round the wrong way on a
// tie is refused. drawone -s2 prints 1497 / 8 = 187.125 at its 8th hit, an exact tie, and
// 6283 / 40 = 157.075 at its 40th, which binary holds a little below.
TEST(DrawStatProgram, TrustsTheAveragesTheProgramsPrintOnTies)
{
    struct Run {
        std::vector<std::string> options;
        int line;
        const char* tie_line;
    };
    const Run runs[] = {
        {{"-p", "-s2", "-w40", "-m", "-i", "-t", "run.txt"}, 8,
         "       8   335       1497  187.12"},
        {{"-p", "-s2", "-w40", "-m", "-i", "-t", "run.txt"}, 40,
         "      40    52       6283  157.07"},
        {{"-p", "-s2", "-w40", "-l", "-t", "run.txt"}, 6,
         "  410  258   14    7   91  112  139   69  193   52 :      40       6283  157.07"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(testing::PrintToString(run.options));
        TemporaryFolder folder;
        ASSERT_EQ(0, run_program(kDrawOne, run.options, folder.path()).status);
        EXPECT_EQ(run.tie_line, line_of(read_file(folder.file("run.txt")), run.line));
        ProgramResult result = run_program(kDrawStat, {"run.txt"}, folder.path());
        EXPECT_EQ("", result.err);
        EXPECT_EQ(0, result.status);
    }
}

// drawone -s1 -w12 and drawtwo -s1 -w12 pooled, the second in the other encoding and read from
// standard input. By hand: 24 intervals, 4016 spins, mean 167.33, sample deviation 143.52; sorted, the
// 12th is 135, the 22nd 424 and the 24th 483; 7 reach 200 and 3 reach 400. The law expects the
// longest of 24 at 1 + ln 24 / 0.0050125 = 635.0..., rounded up 636.
TEST(DrawStatProgram, PoolsTheIntervalsOfAllItsFiles)
{
    TemporaryFolder folder;
    run_program(kDrawOne, {"-p", "-s1", "-w12", "one.txt"}, folder.path());
    run_program(kDrawTwo, {"-p", "-s1", "-w12", "-l", "-t", "two.txt"}, folder.path());
    write_file(folder.file("two-other.txt"), in_other_encoding(folder.file("two.txt")));
    ProgramResult result = run_program(
        "/bin/sh", {"-c", kDrawStat + " one.txt - < two-other.txt"}, folder.path());
    const std::string expected =
        "はまりの分布（当り確率1/200の理論値と比較）\n"
        "\n"
        "　はまり数：24\n"
        "　総回転数：4016\n"
        "　実行：one.txt　drawone -s1（周期の0.000103%）\n"
        "　実行：(standard input)　drawtwo -s1（周期の0.000092%）\n"
        "\n"
        "                  実測       理論\n"
        "平均はまり      167.33     200.00\n"
        "標準偏差        143.52     199.50\n"
        "中央値             135        139\n"
        "90%点              424        460\n"
        "99%点              483        919\n"
        "99.9%点            483       1379\n"
        "最大はまり         483        636\n"
        "\n"
        "はまり           回数   実測割合      実測頻度   理論割合      理論頻度\n"
        "  200回以上         7    29.167% 1 /      3.43    36.880% 1 /      2.71\n"
        "  400回以上         3    12.500% 1 /      8.00    13.533% 1 /      7.39\n"
        "  600回以上         0     0.000%           ---     4.966% 1 /     20.14\n"
        "  800回以上         0     0.000%           ---     1.822% 1 /     54.87\n"
        " 1000回以上         0     0.000%           ---     0.669% 1 /    149.53\n"
        " 1400回以上         0     0.000%           ---     0.090% 1 /   1110.48\n"
        " 2000回以上         0     0.000%           ---     0.004% 1 /  22473.03\n"
        "\n"
        "カイ二乗検定にははまりが100個以上必要です.\n";
    EXPECT_EQ("", result.err);
    EXPECT_EQ(to_build_encoding(expected), result.out);
    EXPECT_EQ(0, result.status);
}

struct Outcome {
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
};

void expect_outcome(const Outcome& expected, const std::string& folder,
                    const std::string& stdout_path = "")
{
    SCOPED_TRACE(testing::PrintToString(expected.arguments));
    ProgramResult result = run_program(kDrawStat, expected.arguments, folder, stdout_path);
    EXPECT_EQ(expected.out, result.out);
    EXPECT_EQ(expected.err, result.err);
    EXPECT_EQ(expected.status, result.status);
}

TEST(DrawStatProgram, AnswersHelpVersionAndBadCommandLines)
{
    TemporaryFolder folder;
    const Outcome outcomes[] = {
        {{"--help"}, kUsage, "", 0},
        {{"--version"}, "drawstat (draw) 1.0\n", "", 0},
        {{"--bogus"}, "", "drawstat: unknown option '--bogus'\n" + kUsage, 2},
        {{"--odds=1", "run.txt"}, "",
         "drawstat: --odds takes a whole number from 2 to 1000000000, not '1'\n" + kUsage, 2},
    };
    for (const Outcome& outcome : outcomes)
        expect_outcome(outcome, folder.path());
}

TEST(DrawStatProgram, RefusesWhatItCannotReadOrTrust)
{
    TemporaryFolder folder;
    write_file(folder.file("good.txt"), "   97\n  155\n");
    write_file(folder.file("damaged.txt"), "       1    97\n       3   155\n");
    write_file(folder.file("brief.txt"), "      1000 /     189445 = 1 /  189.44\n");
    write_file(folder.file("empty.txt"), "");
    const Outcome outcomes[] = {
        {{"missing.txt"}, "", "drawstat: missing.txt: No such file or directory\n", 2},
        {{"."}, "", "drawstat: .: Is a directory\n", 2},
        {{"good.txt", "damaged.txt"}, "",
         "drawstat: damaged.txt:2: hit number 3 where 2 was expected\n", 1},
        {{"damaged.txt", "missing.txt"}, "",
         "drawstat: damaged.txt:2: hit number 3 where 2 was expected\n"
         "drawstat: missing.txt: No such file or directory\n",
         2},
        // Six seeds of the two programs reach their thousandth hit at this spin.
        {{"brief.txt"}, "",
         to_build_encoding("drawstat: brief.txt:1: 簡略表示が6通りの種に合い、はまりを決められません\n"), 1},
        {{"--no-replay", "brief.txt"}, "", "drawstat: brief.txt:1: no intervals: run without -b\n", 1},
        {{"empty.txt"}, "", "drawstat: no intervals\n", 1},
        // Standard input is /dev/null here.
        {{}, "", "drawstat: no intervals\n", 1},
    };
    for (const Outcome& outcome : outcomes)
        expect_outcome(outcome, folder.path());
}

TEST(DrawStatProgram, UsesWhatACutOffRunWroteBeforeItsLastLine)
{
    TemporaryFolder folder;
    write_file(folder.file("cut.txt"), "    1\n    2\n    1\n   1");
    expect_outcome({{"--histogram", "--odds=2", "cut.txt"},
                    "interval\tobserved\texpected\n1\t2\t1.5\n2\t1\t0.75\n",
                    "drawstat: cut.txt:4: warning: the last line has no line feed (a run cut "
                    "off?) and is left out\n",
                    0},
                   folder.path());
}

TEST(DrawStatProgram, ReportsAFailedWriteOfItsResults)
{
    TemporaryFolder folder;
    write_file(folder.file("good.txt"), "   97\n  155\n");
    expect_outcome({{"good.txt"}, "",
                    "drawstat: the results could not be written to standard output\n", 2},
                   folder.path(), "/dev/full");
}

std::vector<std::string> files_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// drawone -s1 -w12 as its list layout writes it.
const char* const kOneSeedOneList =
    "   97\n  155\n  135\n   44\n  424\n  195\n  310\n    6\n   33\n  471\n   39\n  252\n";

// Below the plot of three intervals at 1/2, above the message that its write failed.
constexpr rlim_t kCutOffPlotSize = 1024;

// drawstat with a file size limit, so that its plot cannot be written whole; the report goes
// nowhere.
ProgramResult run_drawstat_cut_off(const std::vector<std::string>& arguments,
                                   const std::string& folder)
{
    TemporaryFolder capture;
    ProgramResult result;
    pid_t child = start_program(kDrawStat, arguments, folder, "/dev/null", capture.file("stderr"),
                                {SIGXFSZ}, kCutOffPlotSize);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    result.status = exit_status_of(wait_status);
    result.err = read_file(capture.file("stderr"));
    return result;
}

TEST(DrawStatProgram, WritesThePlotWholeOrNotAtAll)
{
    const std::string twelve_hits_plot =
        read_file(std::string(DRAW_TEST_DATA) + "/plot_twelve_hits.svg");
    ASSERT_FALSE(twelve_hits_plot.empty());
    TemporaryFolder folder;
    write_file(folder.file("twelve.txt"), kOneSeedOneList);
    write_file(folder.file("three.txt"), "    1\n    2\n    1\n");
    expect_outcome({{"--svg=plot.svg", "twelve.txt"}, "", "", 0}, folder.path(), "/dev/null");
    EXPECT_EQ(twelve_hits_plot, read_file(folder.file("plot.svg")));

    // A write that fails part way leaves the older plot as it was, and nothing beside it.
    ProgramResult cut_off = run_drawstat_cut_off({"--odds=2", "--svg=plot.svg", "three.txt"},
                                                 folder.path());
    EXPECT_EQ("drawstat: plot.svg: File too large\n", cut_off.err);
    EXPECT_EQ(2, cut_off.status);
    EXPECT_EQ(twelve_hits_plot, read_file(folder.file("plot.svg")));
    EXPECT_EQ(std::vector<std::string>({"plot.svg", "three.txt", "twelve.txt"}),
              files_in(folder.path()));

    // A folder in the way: the rename fails and the file beside it is removed again.
    const std::string histogram = "interval\tobserved\texpected\n1\t2\t1.5\n2\t1\t0.75\n";
    std::filesystem::create_directory(folder.file("in-the-way.svg"));
    expect_outcome({{"--histogram", "--odds=2", "--svg=in-the-way.svg", "three.txt"}, histogram,
                    "drawstat: in-the-way.svg: Is a directory\n", 2},
                   folder.path());
    expect_outcome({{"--histogram", "--odds=2", "--svg=no-folder/plot.svg", "three.txt"},
                    histogram, "drawstat: no-folder/plot.svg: No such file or directory\n", 2},
                   folder.path());
    EXPECT_EQ(std::vector<std::string>({"in-the-way.svg", "plot.svg", "three.txt", "twelve.txt"}),
              files_in(folder.path()));
}

}  // namespace

namespace {

std::string plot_of_twelve_hits()
{
    return read_file(std::string(DRAW_TEST_DATA) + "/plot_twelve_hits.svg");
}

// What the pipe holds, read without waiting: the writer has ended by now.
std::string drain(int descriptor)
{
    std::string bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = read(descriptor, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
}

std::string link_of(const std::string& path)
{
    std::error_code error;
    return std::filesystem::read_symlink(path, error).string();
}

// A FIFO and a symbolic link are written through, not replaced by a regular file: the FIFO's
// reader gets the plot and the link's target holds it, and both nodes stay as they were.
TEST(DrawStatProgram, WritesThePlotThroughAFifoAndSymbolicLinks)
{
    const std::string plot = plot_of_twelve_hits();
    ASSERT_FALSE(plot.empty());
    TemporaryFolder folder;
    write_file(folder.file("twelve.txt"), kOneSeedOneList);

    // The reader is open before drawstat starts and never blocks, so the test cannot hang; the
    // plot fits in the pipe.
    ASSERT_EQ(0, mkfifo(folder.file("fifo.svg").c_str(), 0644));
    int reader = open(folder.file("fifo.svg").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    expect_outcome({{"--svg=fifo.svg", "twelve.txt"}, "", "", 0}, folder.path(), "/dev/null");
    EXPECT_EQ(plot, drain(reader));
    close(reader);
    // Without a reader the write fails at once instead of waiting for one.
    ASSERT_EQ(0, mkfifo(folder.file("unread.svg").c_str(), 0644));
    expect_outcome({{"--svg=unread.svg", "twelve.txt"}, "",
                    "drawstat: unread.svg: No such device or address\n", 2},
                   folder.path(), "/dev/null");
    for (const char* fifo : {"fifo.svg", "unread.svg"})
        EXPECT_TRUE(std::filesystem::is_fifo(folder.file(fifo))) << fifo;

    // A link to an older plot, and a link to nothing yet, in another folder.
    std::filesystem::create_directory(folder.file("plots"));
    write_file(folder.file("plots/older.svg"), "an older plot\n");
    std::filesystem::create_symlink("plots/older.svg", folder.file("older-link.svg"));
    std::filesystem::create_symlink("plots/new.svg", folder.file("new-link.svg"));
    for (const char* link : {"older-link.svg", "new-link.svg"})
        expect_outcome({{std::string("--svg=") + link, "twelve.txt"}, "", "", 0}, folder.path(),
                       "/dev/null");
    EXPECT_EQ("plots/older.svg", link_of(folder.file("older-link.svg")));
    EXPECT_EQ("plots/new.svg", link_of(folder.file("new-link.svg")));
    EXPECT_EQ(plot, read_file(folder.file("plots/older.svg")));
    EXPECT_EQ(plot, read_file(folder.file("plots/new.svg")));
    EXPECT_EQ(std::vector<std::string>({"new.svg", "older.svg"}), files_in(folder.file("plots")));
    EXPECT_EQ(std::vector<std::string>(
                  {"fifo.svg", "new-link.svg", "older-link.svg", "plots", "twelve.txt", "unread.svg"}),
              files_in(folder.path()));
}

// Only root may make a device node; a copy of /dev/null's, made in the test's folder, stays a
// character device with its numbers after the plot went through it.
TEST(DrawStatProgram, WritesThePlotThroughADeviceNode)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    TemporaryFolder folder;
    write_file(folder.file("twelve.txt"), kOneSeedOneList);
    const dev_t null_device = makedev(1, 3);
    ASSERT_EQ(0, mknod(folder.file("device.svg").c_str(), S_IFCHR | 0666, null_device));
    expect_outcome({{"--svg=device.svg", "twelve.txt"}, "", "", 0}, folder.path(), "/dev/null");
    struct stat node;
    ASSERT_EQ(0, lstat(folder.file("device.svg").c_str(), &node));
    EXPECT_TRUE(S_ISCHR(node.st_mode));
    EXPECT_EQ(null_device, node.st_rdev);
    EXPECT_EQ(std::vector<std::string>({"device.svg", "twelve.txt"}), files_in(folder.path()));
}

// A plot that would replace a file to be read is refused before anything is read or written:
// named as a file, through a link, or as what standard input reads, with --svg=FILE or the
// separate --svg FILE.
TEST(DrawStatProgram, RefusesAPlotOntoOneOfItsInputs)
{
    TemporaryFolder folder;
    write_file(folder.file("twelve.txt"), kOneSeedOneList);
    std::filesystem::create_symlink("twelve.txt", folder.file("link.svg"));
    const std::string refused =
        "drawstat: %s: " + std::string(to_build_encoding("入力のファイルには図を書きません")) + "\n";
    auto refusal = [&](const char* name) {
        std::string message = refused;
        return message.replace(message.find("%s"), 2, name);
    };
    expect_outcome({{"--svg=twelve.txt", "twelve.txt"}, "", refusal("twelve.txt"), 2}, folder.path());
    expect_outcome({{"twelve.txt", "--svg", "link.svg"}, "", refusal("link.svg"), 2}, folder.path());
    const std::string drawstat_on_standard_input =
        "exec " + kDrawStat + " --svg twelve.txt < twelve.txt";
    ProgramResult result = run_program("/bin/sh", {"-c", drawstat_on_standard_input}, folder.path());
    EXPECT_EQ("", result.out);
    EXPECT_EQ(refusal("twelve.txt"), result.err);
    EXPECT_EQ(2, result.status);
    EXPECT_EQ(kOneSeedOneList, read_file(folder.file("twelve.txt")));
    EXPECT_EQ("twelve.txt", link_of(folder.file("link.svg")));
    EXPECT_EQ(std::vector<std::string>({"link.svg", "twelve.txt"}), files_in(folder.path()));
}

}  // namespace
