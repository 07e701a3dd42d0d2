// End-to-end: drawstat stopped by a signal wherever it waits (opening a FIFO that has no writer
// yet, writing its results to a reader that is slow or has stopped), and ending by itself on
// input that never ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "process_wait.h"
#include "run_program.h"
#include "stat_helpers.h"
#include "text_encoding.h"

namespace {

using namespace std::chrono_literals;

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawStat = DRAWSTAT_PATH;
const std::string kYes = "/usr/bin/yes";

// Whether one of the process's descriptors is open on `path`.
bool has_open(pid_t process, const std::string& path)
{
    std::error_code error;
    std::filesystem::directory_iterator descriptors("/proc/" + std::to_string(process) + "/fd",
                                                    error);
    for (; !error && descriptors != std::filesystem::directory_iterator();
         descriptors.increment(error))
        if (std::filesystem::read_symlink(descriptors->path(), error) == path)
            return true;
    return false;
}

// drawstat has read plain.txt and waits for the writer of the FIFO after it, which never comes;
// one signal ends the reading there. The report is that of plain.txt and an empty file, but for
// the line that says the reading was stopped, and drawstat ends by the signal.
TEST(DrawStatStop, WhileAFifoWaitsForItsWriterReportsWhatWasRead)
{
    TemporaryFolder whole;
    ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s1", "-w12", "plain.txt"}, whole.path()).status);
    write_file(whole.file("fifo"), "");
    ProgramResult read_whole = run_program(kDrawStat, {"--no-plot", "plain.txt", "fifo"}, whole.path());
    ASSERT_EQ(0, read_whole.status);
    for (int stop : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE("signal " + std::to_string(stop));
        TemporaryFolder folder;
        std::filesystem::copy_file(whole.file("plain.txt"), folder.file("plain.txt"));
        ASSERT_EQ(0, mkfifo(folder.file("fifo").c_str(), 0644));
        pid_t child = start_program(kDrawStat, {"--no-plot", "plain.txt", "fifo"}, folder.path(),
                                    folder.file("stdout"), folder.file("stderr"));
        ASSERT_GT(child, 0);
        // A drawstat that waits in the open itself never has the FIFO open: the signal comes
        // then all the same, and must end it.
        wait_until([&] { return has_open(child, folder.file("fifo")); }, kStopBound);
        kill(child, stop);
        EXPECT_EQ(ended_by(stop), wait_for_end(child));
        EXPECT_EQ(as_stopped(read_whole.out), read_file(folder.file("stdout")));
        EXPECT_EQ("", read_file(folder.file("stderr")));
    }
}

// Opened without waiting, a FIFO that no one has opened for writing yet is no empty file: its
// lines are read once its writer comes.
TEST(DrawStatStop, ReadsAFifoWhoseWriterComesLate)
{
    TemporaryFolder folder;
    ASSERT_EQ(0, mkfifo(folder.file("fifo").c_str(), 0644));
    pid_t child = start_program(kDrawStat, {"--histogram", "--no-replay", "--odds=2", "fifo"},
                                folder.path(), folder.file("stdout"), folder.file("stderr"));
    ASSERT_GT(child, 0);
    ASSERT_TRUE(wait_until([&] { return has_open(child, folder.file("fifo")); }));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(still_running(child)) << "ended before any writer came";
    int writer = open(folder.file("fifo").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string lines = "    1\n    2\n    1\n";
    EXPECT_EQ(static_cast<ssize_t>(lines.size()), write(writer, lines.data(), lines.size()));
    close(writer);
    EXPECT_EQ("status 0", wait_for_end(child));
    EXPECT_EQ("interval\tobserved\texpected\n1\t2\t1.5\n2\t1\t0.75\n",
              read_file(folder.file("stdout")));
    EXPECT_EQ("", read_file(folder.file("stderr")));
}

struct EndlessInput {
    const char* what;
    std::vector<std::string> arguments;  // "pipe" is fed by yes(1)
    std::string messages;                // before those of next.txt
};

// The problems of an input that never ends, as `yes | drawstat` and /dev/zero give it: at the
// last one reported the reading of that input stops, drawstat reads the file after it, and ends
// with status 1 at once.
TEST(DrawStatStop, EndlessDamagedInputEndsAtItsLastProblem)
{
    auto twenty = [](const char* problem) {
        std::string messages;
        for (int line = 1; line <= 20; ++line)
            messages += "drawstat: pipe:" + std::to_string(line) + ": " + problem + "\n";
        return messages + "drawstat: pipe: 問題が多すぎるため、残りは検査しません\n";
    };
    const EndlessInput inputs[] = {
        {"results", {"pipe", "next.txt"}, twenty("drawone・drawtwoの結果の行ではありません")},
        {"numbers", {"--numbers", "pipe", "next.txt"}, twenty("整数ではありません")},
        {"no line feed ever", {"--numbers", "/dev/zero", "next.txt"},
         "drawstat: /dev/zero:1: 結果の行としては長すぎます（4096バイトを超えます）.残りは検査しません\n"},
    };
    for (const EndlessInput& input : inputs) {
        SCOPED_TRACE(input.what);
        TemporaryFolder folder;
        write_file(folder.file("next.txt"), "   97\n0\n");
        bool numbers = input.arguments.front() == "--numbers";
        std::string expected = input.messages + (numbers ? "drawstat: next.txt:2: 0回転のはまりがあります\n"
                                                         : "drawstat: next.txt:2: drawone・drawtwoの結果の行ではありません\n");
        ASSERT_EQ(0, mkfifo(folder.file("pipe").c_str(), 0644));
        // The writer waits in opening the FIFO until drawstat reads it, or is ended with the test.
        pid_t writer = start_program(kYes, {}, folder.path(), folder.file("pipe"), "");
        pid_t child = start_program(kDrawStat, input.arguments, folder.path(),
                                    folder.file("stdout"), folder.file("stderr"));
        ASSERT_GT(child, 0);
        wait_until([&] { return read_file(folder.file("stderr")) == to_build_encoding(expected); });
        EXPECT_EQ("status 1", wait_for_end(child, kAtOnce));
        EXPECT_EQ(to_build_encoding(expected), read_file(folder.file("stderr")));
        EXPECT_EQ("", read_file(folder.file("stdout")));
        // yes ends by SIGPIPE once its reader has gone; the one the test never read is killed.
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }
}

// drawstat writes a table of some 150 kB into a pipe of one page that the test reads. The signal
// comes while it writes, its reading done: the table is ended whole, and then drawstat by the
// signal.
class DrawStatWritingToAPipe : public ::testing::Test {
protected:
    const std::vector<std::string> kArguments = {"--numbers", "--odds=400", "--histogram",
                                                 "numbers.txt"};
    static constexpr int kPipeSize = 4096;

    void SetUp() override
    {
        std::vector<Count> intervals = sample_of_law(1.0 / 400, 1000);
        intervals.push_back(9000);
        std::string numbers;
        for (Count interval : intervals)
            numbers += std::to_string(interval) + "\n";
        write_file(folder_.file("numbers.txt"), numbers);
        ASSERT_EQ(0, mkfifo(folder_.file("pipe").c_str(), 0644));
        reader_ = open(folder_.file("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_LE(0, reader_);
        ASSERT_EQ(kPipeSize, fcntl(reader_, F_SETPIPE_SZ, kPipeSize));
        child_ = start_program(kDrawStat, kArguments, folder_.path(), folder_.file("pipe"),
                               folder_.file("stderr"));
        ASSERT_GT(child_, 0);
        ASSERT_TRUE(wait_until_pipe_full(reader_));
    }

    void TearDown() override
    {
        if (reader_ >= 0)
            close(reader_);
        end_child(child_);
    }

    std::string whole_table() const { return run_program(kDrawStat, kArguments, folder_.path()).out; }

    TemporaryFolder folder_;
    int reader_ = -1;
    pid_t child_ = -1;
};

// A reader that takes 1 kB every 25 ms, 40 kB a second at most: the table of 150 kB flows for more
// than three seconds, and the repeats, each more than a second after the signal before it, come
// while it still does. Each write that reaches the pipe shows the ending is going on, so they are
// absorbed.
TEST_F(DrawStatWritingToAPipe, SlowReaderGetsTheWholeTableThroughRepeats)
{
    constexpr std::size_t kReadSize = 1024;
    constexpr auto kReadPace = 25ms;
    const std::vector<std::chrono::milliseconds> repeats = {1200ms, 2400ms};
    auto first = std::chrono::steady_clock::now();
    kill(child_, SIGINT);
    std::string table;
    std::size_t repeated = 0;
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() < first + kPatience) {
        if (repeated < repeats.size() && std::chrono::steady_clock::now() >= first + repeats[repeated]) {
            kill(child_, SIGINT);
            ++repeated;
        }
        char buffer[kReadSize];
        ssize_t got = read(reader_, buffer, sizeof buffer);
        if (got > 0)
            table.append(buffer, static_cast<std::size_t>(got));
        closed = got == 0;
        std::this_thread::sleep_for(kReadPace);
    }
    EXPECT_EQ(repeats.size(), repeated) << "the table ended before the repeats";
    EXPECT_EQ(ended_by(SIGINT), wait_for_end(child_));
    EXPECT_EQ(whole_table(), table);
    EXPECT_EQ("", read_file(folder_.file("stderr")));
}

// The reader has stopped: nothing the ending writes gets through, and a repeat after the moment
// ends drawstat at once; one within the moment is still absorbed.
TEST_F(DrawStatWritingToAPipe, StuckReaderLetsARepeatEndItAtOnce)
{
    auto first = std::chrono::steady_clock::now();
    kill(child_, SIGINT);
    std::this_thread::sleep_for(200ms);
    kill(child_, SIGINT);
    std::this_thread::sleep_until(first + 1500ms);
    ASSERT_TRUE(still_running(child_)) << "ended by the repeat within the moment";
    kill(child_, SIGINT);
    EXPECT_EQ(ended_by(SIGINT), wait_for_end(child_, kAtOnce));
    EXPECT_EQ("", read_file(folder_.file("stderr")));
}

}  // namespace
