// End-to-end: drawstat reading what the built drawone and drawtwo wrote, with its whole standard
// output and standard error and its exit status. Its whole reports are golden files, checked by
// stat_golden_test.cc.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process_wait.h"
#include "run_program.h"
#include "stat_helpers.h"
#include "stat/replay/cycle_tables.h"
#include "text_encoding.h"

namespace {

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawTwo = DRAWTWO_PATH;
const std::string kDrawStat = DRAWSTAT_PATH;

const std::vector<Count> kTwoSeedOne = {127, 46, 201, 78, 38, 152, 23, 307, 190, 483, 191, 19};

const std::string kUsage =
    "使い方: drawstat [オプション]... [FILE]...\n"
    "drawone・drawtwoの結果を読み（FILEがないか - のときは標準入力）、\n"
    "大当りの間のはまりの分布を理論値（幾何分布）と比較します.\n"
    "\n"
    "  --odds=N          当り確率1/Nの理論値と比較（既定は200）\n"
    "  --tail=N[,N...]   はまりN回以上の行を表に加える\n"
    "  --compare=FILE    FILEのはまりを他のFILEのはまりと比較（複数のFILEは合算）\n"
    "  --numbers         1行に1つの整数をはまりとして読む（書式の検査も再生もなし）\n"
    "  --histogram       報告の代わりに、はまりの度数の表をタブ区切りで出力\n"
    "  --bin-width=N     --histogramの表をN回転ずつの区間にまとめる\n"
    "  --no-plot         報告の文字の度数図を省く\n"
    "  --svg=FILE        はまりの度数図をSVGでFILEにも描く\n"
    "  --no-replay       実行を再生せず、行どうしの検査だけをする\n"
    "  --day=N           1日N回転の当りとはまりの表を加える（FILEがなければ表だけ）\n"
    "  -h, --help        この説明を表示\n"
    "  --version         版を表示\n";

// 1, 2, 1 at --odds=2, which is also how one seed's run of drawone starts: the lap of the cycle
// expects 0.0149912 intervals of 1 spin and 0.0149114 of 2 in three.
const std::string kThreeIntervalsHistogram =
    "interval\tobserved\texpected\tcycle\n1\t2\t1.5\t0.0149912\n2\t1\t0.75\t0.0149114\n";

// The table --histogram writes for these intervals, worked out here at 1/200, with the counts the
// lap of the named run's program expects for as many intervals.
std::string histogram_of(const std::vector<Count>& intervals, const LapTable& lap)
{
    std::string out = "interval\tobserved\texpected\tcycle\n";
    Count longest = *std::max_element(intervals.begin(), intervals.end());
    double n = static_cast<double>(intervals.size());
    for (Count k = 1; k <= longest; ++k) {
        char line[96];
        std::snprintf(line, sizeof line, "%lld\t%lld\t%.6g\t%.6g\n", k,
                      static_cast<Count>(std::count(intervals.begin(), intervals.end(), k)),
                      n / 200 * std::pow(0.995, static_cast<double>(k - 1)),
                      n * static_cast<double>(lap.counts[k]) / static_cast<double>(lap.hits));
        out += line;
    }
    return out;
}

// The file in the encoding the programs of this build do not write.
std::string in_other_encoding(const std::string& path)
{
    return convert_text(read_file(path), kOtherEncoding, kBuildEncoding);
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
            const LapTable& lap = kLapTables[&run.program == &kDrawOne ? 0 : 1];
            EXPECT_EQ(histogram_of(run.intervals, lap), result.out);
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
    EXPECT_EQ(to_build_encoding(expected.out), result.out);
    EXPECT_EQ(to_build_encoding(expected.err), result.err);
    EXPECT_EQ(expected.status, result.status);
}

// The columns a line of UTF-8 takes on a terminal that shows a full-width character in two: every
// character beyond ASCII counts two, which holds as long as the report has no half-width katakana.
int terminal_columns(const std::string& utf8_line)
{
    int columns = 0;
    for (unsigned char byte : utf8_line) {
        bool continues_a_character = (byte & 0xC0) == 0x80;
        if (!continues_a_character)
            columns += byte < 0x80 ? 1 : 2;
    }
    return columns;
}

bool has_half_width_katakana(const std::string& utf8_line)
{
    // U+FF61 to U+FF9F: EF BD A1 to EF BD BF and EF BE 80 to EF BE 9F.
    for (std::size_t i = 0; i + 2 < utf8_line.size(); ++i) {
        auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8_line[at]); };
        if (byte(i) == 0xEF && ((byte(i + 1) == 0xBD && byte(i + 2) >= 0xA1) ||
                                (byte(i + 1) == 0xBE && byte(i + 2) <= 0x9F)))
            return true;
    }
    return false;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The widest reports, of one sample with a named row and the generator's column, and of two
// samples, and the reports of the extremes, an interval of 2^63 - 1, odds of a billion beside
// 999 intervals of 1 spin and one of 10^12, odds of 1.0001 with a dry spell of 10^12 spins, whose
// law's frequency is a power of ten with a 13-digit exponent: every line fits an 80-column
// terminal, as the programs' own table does. Each has the widest header of its tail, so that a
// layout without those columns cannot pass for them.
TEST(DrawStatProgram, FitsEveryLineOfTheReportInEightyColumns)
{
    constexpr int kTerminalColumns = 80;
    TemporaryFolder folder;
    run_program(kDrawOne, {"-p", "-s1", "-w2000", "one.txt"}, folder.path());
    run_program(kDrawOne, {"-p", "-s2", "-w2000", "two.txt"}, folder.path());
    write_file(folder.file("longest.txt"), "9223372036854775807\n");
    write_file(folder.file("two-longest.txt"), "9223372036854775806\n1\n");
    write_file(folder.file("three.txt"), "1\n2\n3\n");
    std::string ones;
    for (int i = 0; i < 999; ++i)
        ones += "1\n";
    write_file(folder.file("billion.txt"), ones + "1000000000000\n");
    // Runs appended to one file, the last a copy of the first's start, named at length.
    run_program("/bin/sh",
                {"-c", "'" + kDrawOne + "' -p -s1 -w300 > week.txt && '" + kDrawTwo +
                           "' -p -s2 -w200 -l -t >> week.txt && '" + kDrawOne +
                           "' -p -s1 -w100 >> week.txt"},
                folder.path());
    struct Case {
        std::vector<std::string> arguments;
        std::string widest_header;
    };
    const Case cases[] = {
        {{"--tail=1500", "one.txt"},
         "はまり           実測頻度      理論頻度    実測回転頻度    理論回転頻度"},
        {{"--tail=1500", "one.txt"}, "はまり           回数   実測割合   理論割合   周期割合"},
        {{"--compare=one.txt", "two.txt"},
         "はまり         Ａ回数     Ａ割合    Ｂ回数     Ｂ割合   理論割合"},
        {{"--compare=one.txt", "two.txt"},
         "はまり           Ａ回転頻度      Ｂ回転頻度    理論回転頻度"},
        {{"--numbers", "longest.txt"},
         "はまり           実測頻度      理論頻度    実測回転頻度    理論回転頻度"},
        {{"--numbers", "--odds=1000000000", "billion.txt"},
         "はまり                 実測頻度      理論頻度    実測回転頻度    理論回転頻度"},
        {{"--numbers", "--odds=1.0001", "--tail=1000000000000", "two-longest.txt"},
         "はまり                   実測頻度             理論頻度"},
        {{"--numbers", "--odds=1.0001", "--tail=1000000000000,999999999999",
          "--compare=two-longest.txt", "three.txt"},
         "はまり                   Ａ回転頻度      Ｂ回転頻度         理論回転頻度"},
        {{"--odds=999999999.9999", "--tail=1000000000000", "one.txt"},
         "はまり                   回数   実測割合   理論割合   周期割合"},
        {{"--compare=one.txt", "one.txt"},
         "はまり         Ａ回数     Ａ割合    Ｂ回数     Ｂ割合   理論割合"},
        {{"week.txt"}, "　　　　week.txt（1番目の実行）と同じ実行です（大当り100回、重ねて数えません）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ProgramResult result = run_program(kDrawStat, c.arguments, folder.path());
        ASSERT_EQ(0, result.status);
        std::vector<std::string> lines = lines_of(from_build_encoding(result.out));
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), c.widest_header));
        for (const std::string& line : lines) {
            EXPECT_FALSE(has_half_width_katakana(line)) << line;
            EXPECT_LE(terminal_columns(line), kTerminalColumns) << line;
        }
    }
}

TEST(DrawStatProgram, AnswersHelpVersionAndBadCommandLines)
{
    TemporaryFolder folder;
    const Outcome outcomes[] = {
        {{"--help"}, kUsage, "", 0},
        {{"-h"}, kUsage, "", 0},
        {{"--version"}, "drawstat (draw) 1.0\n", "", 0},
        {{"--bogus"}, "", "drawstat: 不明なオプション '--bogus'\n" + kUsage, 2},
        {{"--odds=1", "run.txt"}, "",
         "drawstat: --odds の値 '1' は1.0001から1000000000までの小数点以下4桁までの数ではありません\n" + kUsage, 2},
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
        {{"missing.txt"}, "", "drawstat: missing.txt: ファイルやディレクトリがありません\n", 2},
        {{"."}, "", "drawstat: .: ディレクトリです\n", 2},
        {{"good.txt", "damaged.txt"}, "",
         "drawstat: damaged.txt:2: 大当り番号が3です（2のはずです）\n", 1},
        {{"damaged.txt", "missing.txt"}, "",
         "drawstat: damaged.txt:2: 大当り番号が3です（2のはずです）\n"
         "drawstat: missing.txt: ファイルやディレクトリがありません\n",
         2},
        // Six seeds of the two programs reach their thousandth hit at this spin. -b always writes
        // the totals: without them the run was cut off.
        {{"brief.txt"}, "",
         "drawstat: brief.txt:1: 警告: 全試行終了後情報がありません（途中で切れた結果？）\n"
         "drawstat: brief.txt:1: 簡略表示が6通りの種に合い、はまりを決められません\n",
         1},
        {{"--no-replay", "brief.txt"}, "",
         "drawstat: brief.txt:1: はまりがありません（-bなしで実行してください）\n"
         "drawstat: brief.txt:1: 警告: 全試行終了後情報がありません（途中で切れた結果？）\n",
         1},
        // A file read alone is named; so a comparison says which side holds nothing.
        {{"empty.txt"}, "", "drawstat: empty.txt: はまりがありません\n", 1},
        {{"--compare=good.txt", "empty.txt"}, "", "drawstat: empty.txt: はまりがありません\n", 1},
        {{"empty.txt", "empty.txt"}, "", "drawstat: はまりがありません\n", 1},
        // Standard input is /dev/null here.
        {{}, "", "drawstat: （標準入力）: はまりがありません\n", 1},
    };
    for (const Outcome& outcome : outcomes)
        expect_outcome(outcome, folder.path());
}

// Another simulator's numbers: any spacing, tabs, leading zeros, blank lines and a last line
// without a line feed; what is no whole number is refused at its line.
TEST(DrawStatProgram, ReadsOneWholeNumberALineWithNumbers)
{
    TemporaryFolder folder;
    write_file(folder.file("numbers.txt"), "1\n  2 \n\n\t01\r\n\n3");
    write_file(folder.file("words.txt"), "1\n2 spins\n0\n99999999999999999999\n");
    expect_outcome({{"--numbers", "--histogram", "--odds=2", "numbers.txt"},
                    "interval\tobserved\texpected\n1\t2\t2\n2\t1\t1\n3\t1\t0.5\n", "", 0},
                   folder.path());
    expect_outcome({{"--numbers", "words.txt"}, "",
                    "drawstat: words.txt:2: 整数ではありません\n"
                    "drawstat: words.txt:3: 0回転のはまりがあります\n"
                    "drawstat: words.txt:4: 99999999999999999999 は64ビットに収まりません\n",
                    1},
                   folder.path());
}

// A pipeline of two programs in a process group of its own, as a shell runs it on a terminal.
struct Pipeline {
    pid_t writer = -1;
    pid_t reader = -1;
};

constexpr int kMostDescriptors = 1024;

pid_t start_in_group(pid_t group, int in, int out, int err, const std::string& program,
                     const std::vector<std::string>& arguments, bool ignores_interrupt = false)
{
    pid_t parent = getpid();
    pid_t child = fork();
    if (child == 0) {
        // A test stopped from outside takes the endless writer with it.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(127);
        setpgid(0, group);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Nothing else of the test's, above all not the other end of the pipe: a writer that held
        // the reading end would never learn that its reader is gone.
        for (int descriptor = 3; descriptor < kMostDescriptors; ++descriptor)
            close(descriptor);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int signal_number = 1; signal_number < NSIG; ++signal_number)
            signal(signal_number, SIG_DFL);
        if (ignores_interrupt)
            signal(SIGINT, SIG_IGN);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    setpgid(child, group == 0 ? child : group);
    return child;
}

// The bytes a process has read so far, from /proc; 0 once it is gone.
long long bytes_read_by(pid_t process)
{
    std::ifstream io("/proc/" + std::to_string(process) + "/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

// Ctrl-C on `drawone -n0 | drawstat`: the terminal signals the whole group. drawstat stops at
// its last whole line, writes the report of the hits read, saying it was stopped, and ends by the
// signal. The report is that of the same run limited to as many hits, but for that one line.
// drawstat stops reading even while the writer goes on, as one that ignores the signal does
// (started under nohup); the writer then ends when its reader is gone. No file is written but
// the report: the endless run goes through a pipe only.
TEST(DrawStatProgram, WritesTheReportOfAStoppedPipe)
{
    for (bool writer_goes_on : {false, true}) {
        SCOPED_TRACE(writer_goes_on ? "the writer goes on" : "both stopped");
        TemporaryFolder folder;
        int pipe_ends[2];
        ASSERT_EQ(0, pipe(pipe_ends));
        int null_device = open("/dev/null", O_RDWR);
        int report = open(folder.file("report.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int messages = open(folder.file("messages.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        Pipeline pipeline;
        pipeline.writer = start_in_group(0, null_device, pipe_ends[1], null_device, kDrawOne,
                                         {"-p", "-s5", "-n0"}, writer_goes_on);
        pipeline.reader =
            start_in_group(pipeline.writer, pipe_ends[0], report, messages, kDrawStat, {});
        for (int descriptor : {pipe_ends[0], pipe_ends[1], null_device, report, messages})
            close(descriptor);
        // Once drawstat has read a few blocks it is in its reading loop, its handlers in place.
        constexpr long long kEnoughRead = 1 << 20;
        wait_until([&] { return bytes_read_by(pipeline.reader) >= kEnoughRead; });
        kill(-pipeline.writer, SIGINT);
        // Each one still running after kPatience is killed.
        std::string reader_end = wait_for_end(pipeline.reader, kPatience);
        std::string writer_end = wait_for_end(pipeline.writer, kPatience);
        ASSERT_NE("still running", reader_end);
        ASSERT_NE("still running", writer_end);
        EXPECT_EQ(ended_by(SIGINT), reader_end);
        EXPECT_EQ("", read_file(folder.file("messages.txt")));

        std::string stopped = read_file(folder.file("report.txt"));
        const std::string hits_label = to_build_encoding("　はまり数：");
        std::size_t hits_at = stopped.find(hits_label);
        ASSERT_NE(std::string::npos, hits_at) << stopped;
        std::string hits = std::to_string(std::stoll(stopped.substr(hits_at + hits_label.size())));
        ProgramResult limited = run_program(
            "/bin/sh", {"-c", kDrawOne + " -p -s5 -w" + hits + " 2>/dev/null | " + kDrawStat},
            folder.path());
        EXPECT_EQ(as_stopped(limited.out), stopped);
        EXPECT_EQ(0, limited.status);
    }
}

TEST(DrawStatProgram, UsesWhatACutOffRunWroteBeforeItsLastLine)
{
    TemporaryFolder folder;
    write_file(folder.file("cut.txt"), "    1\n    2\n    1\n   1");
    expect_outcome({{"--histogram", "--odds=2", "cut.txt"},
                    kThreeIntervalsHistogram,
                    "drawstat: cut.txt:4: 警告: 最後の行に改行がありません（途中で切れた結果？）.この行は使いません\n",
                    0},
                   folder.path());
}

TEST(DrawStatProgram, ReportsAFailedWriteOfItsResults)
{
    TemporaryFolder folder;
    write_file(folder.file("good.txt"), "   97\n  155\n");
    // The report of a file, and a day's table alone, at odds whose table has no seeds to count.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"good.txt"}, {"--day=3000", "--odds=201"}})
        expect_outcome({arguments, "", "drawstat: 結果を標準出力に書き込めませんでした\n", 2},
                       folder.path(), "/dev/full");
}

// --help and --version write to standard output too, and say so apart from the results.
TEST(DrawStatProgram, ReportsAFailedWriteOfItsHelpAndVersion)
{
    TemporaryFolder folder;
    for (const char* request : {"--help", "--version"})
        expect_outcome({{request}, "", "drawstat: 説明を標準出力に書き込めませんでした\n", 2},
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
    const std::string twelve_hits_plot = plot_of_twelve_hits();
    ASSERT_FALSE(twelve_hits_plot.empty());
    TemporaryFolder folder;
    write_file(folder.file("twelve.txt"), kOneSeedOneList);
    write_file(folder.file("three.txt"), "    1\n    2\n    1\n");
    expect_outcome({{"--svg=plot.svg", "twelve.txt"}, "", "", 0}, folder.path(), "/dev/null");
    EXPECT_EQ(twelve_hits_plot, read_file(folder.file("plot.svg")));

    // A write that fails part way leaves the older plot as it was, and nothing beside it.
    ProgramResult cut_off = run_drawstat_cut_off({"--odds=2", "--svg=plot.svg", "three.txt"},
                                                 folder.path());
    EXPECT_EQ(to_build_encoding("drawstat: plot.svg: ファイルが大きすぎます\n"), cut_off.err);
    EXPECT_EQ(2, cut_off.status);
    EXPECT_EQ(twelve_hits_plot, read_file(folder.file("plot.svg")));
    EXPECT_EQ(std::vector<std::string>({"plot.svg", "three.txt", "twelve.txt"}),
              files_in(folder.path()));

    // A folder in the way: the rename fails and the file beside it is removed again.
    const std::string histogram = kThreeIntervalsHistogram;
    std::filesystem::create_directory(folder.file("in-the-way.svg"));
    expect_outcome({{"--histogram", "--odds=2", "--svg=in-the-way.svg", "three.txt"}, histogram,
                    "drawstat: in-the-way.svg: ディレクトリです\n", 2},
                   folder.path());
    expect_outcome({{"--histogram", "--odds=2", "--svg=no-folder/plot.svg", "three.txt"},
                    histogram,
                    "drawstat: no-folder/plot.svg: フォルダno-folderに新しいファイルを作れません："
                    "ファイルやディレクトリがありません\n",
                    2},
                   folder.path());
    EXPECT_EQ(std::vector<std::string>({"in-the-way.svg", "plot.svg", "three.txt", "twelve.txt"}),
              files_in(folder.path()));
}

}  // namespace

namespace {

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
                    "drawstat: unread.svg: 読み手のいない名前付きパイプです\n", 2},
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
    const std::string refused = "drawstat: %s: 入力のファイルには図を書きません\n";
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
    EXPECT_EQ(to_build_encoding(refusal("twelve.txt")), result.err);
    EXPECT_EQ(2, result.status);
    EXPECT_EQ(kOneSeedOneList, read_file(folder.file("twelve.txt")));
    EXPECT_EQ("twelve.txt", link_of(folder.file("link.svg")));
    EXPECT_EQ(std::vector<std::string>({"link.svg", "twelve.txt"}), files_in(folder.path()));
}

}  // namespace
