// End-to-end: a run stopped by SIGINT, SIGTERM or SIGHUP keeps whole results, says it was
// interrupted and ends by the same signal, also when the signal comes twice; a run that can no
// longer write its results stops by itself.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "process_wait.h"
#include "run_program.h"
#include "screen_texts.h"
#include "text_encoding.h"

namespace {

using namespace std::chrono_literals;

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawTwo = DRAWTWO_PATH;
const std::string kTimeoutTool = DRAW_TIMEOUT_TOOL;

// Long enough for a program that ignored a signal to have ended if it had not.
constexpr auto kGrace = 200ms;
// Well past the moment within which a repeated stop signal is absorbed.
constexpr auto kPastTheMoment = 2s;
// Past the moment too, but spent stopped, which does not count.
constexpr auto kStoppedPastTheMoment = 1500ms;
// A run that can no longer write stops at once; this only bounds a run that goes on.
constexpr auto kLostWriteBound = 10s;

const std::string kPlainBanner = banner_text("drawone", true);
const std::string kPlainCompletion = completion_text(true);
const std::string kPlainInterrupted = interrupted_text(true);
const std::string kPlainWriteFailure = write_failure_text(true);
const std::string kTotalSpinsLabel = to_build_encoding("\n　総回転数：");
const std::string kProgressLineStart = to_build_encoding("　大当り");

// The spins of a run, from its totals summary; -1 when there is none.
long long total_spins(const std::string& results)
{
    std::size_t label = results.rfind(kTotalSpinsLabel);
    if (label == std::string::npos)
        return -1;
    return std::stoll(results.substr(label + kTotalSpinsLabel.size()));
}

// Standard error of a completed run as it reads when the run was interrupted at the same spin.
std::string as_interrupted(std::string completed_err)
{
    if (!completed_err.ends_with(kPlainCompletion))
        return completed_err + "(no completion message)";
    completed_err.resize(completed_err.size() - kPlainCompletion.size());
    return completed_err + kPlainInterrupted;
}

// Reads a pipe opened without blocking until its writer closes it.
std::string read_until_closed(int reader, std::chrono::milliseconds bound = kStopBound)
{
    std::string contents;
    char buffer[65536];
    auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        pollfd ready = {reader, POLLIN, 0};
        if (std::chrono::steady_clock::now() > deadline || poll(&ready, 1, bound.count()) != 1)
            return contents + "(the pipe was never closed)";
        ssize_t got = read(reader, buffer, sizeof buffer);
        if (got <= 0)
            return contents;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A long run in `folder`, its results in log.txt when `logged`, else in the file "stdout".
struct LongRun {
    std::string program;
    std::vector<std::string> limits;  // never met during the test
    std::vector<std::string> layout;
    bool logged;

    std::vector<std::string> arguments(const std::vector<std::string>& limit_arguments) const
    {
        std::vector<std::string> all = joined(joined({"-p", "-s5"}, limit_arguments), layout);
        if (logged)
            all.push_back("log.txt");
        return all;
    }
    std::string results_path(const TemporaryFolder& folder) const
    {
        return folder.file(logged ? "log.txt" : "stdout");
    }
};

// Starts `run`, waits until it has written results, so that it is spinning, and sends
// `before_stop` (each should be ignored) and then `stop` to it. Returns how it ended.
std::string interrupt(const LongRun& run, const TemporaryFolder& folder, int stop,
                      const std::vector<int>& ignored = {},
                      const std::vector<int>& before_stop = {})
{
    pid_t child = start_program(run.program, run.arguments(run.limits), folder.path(),
                                folder.file("stdout"), folder.file("stderr"), ignored);
    if (child <= 0)
        return "not started";
    if (!wait_until([&] { return has_contents(run.results_path(folder)); })) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return "no results before the signal";
    }
    for (int signal_number : before_stop) {
        kill(child, signal_number);
        std::this_thread::sleep_for(kGrace);
        if (!still_running(child))
            return wait_for_end(child) + " at a signal it should ignore";
    }
    kill(child, stop);
    return wait_for_end(child);
}

// The interrupted run's results and standard error are those of the same run with the spins it
// made as its spin limit, but for the message.
void expect_same_as_limited_run(const LongRun& run, const TemporaryFolder& interrupted)
{
    std::string results = read_file(run.results_path(interrupted));
    long long spins = total_spins(results);
    ASSERT_GT(spins, 0) << "no totals in:\n" << results;

    TemporaryFolder limited;
    int status = spawn_and_wait(run.program, run.arguments({"-n" + std::to_string(spins)}),
                                limited.path(), limited.file("stdout"), limited.file("stderr"));
    ASSERT_EQ(0, status);
    EXPECT_EQ(read_file(run.results_path(limited)), results);
    EXPECT_TRUE(results.ends_with("\n"));
    EXPECT_EQ(as_interrupted(read_file(limited.file("stderr"))),
              read_file(interrupted.file("stderr")));
    if (run.logged) {
        EXPECT_EQ("", read_file(interrupted.file("stdout")));
    }
}

// Interrupts `run` as interrupt() does and compares it with the run limited to its spins.
void expect_interrupted_by(int stop, const LongRun& run, const std::vector<int>& ignored = {},
                           const std::vector<int>& before_stop = {})
{
    TemporaryFolder folder;
    std::string ending = interrupt(run, folder, stop, ignored, before_stop);
    EXPECT_EQ(ended_by(stop), ending);
    // A run that went on has no totals to compare, only a large file.
    if (ending == ended_by(stop))
        expect_same_as_limited_run(run, folder);
}

struct Layout {
    const char* name;
    std::vector<std::string> limits;
    std::vector<std::string> arguments;
};

const Layout kLayouts[] = {
    {"list", {"-n0"}, {"-m", "-i", "-t"}},
    {"table", {"-w2000000000"}, {"-l", "-t"}},
    {"brief", {"-w2000000000", "-n2000000000"}, {"-b"}},
};

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Runs for timeout(1), each bounded by its limit to a few megabytes and a few milliseconds of
// spinning at full speed; the brief run stays below 2^31 spins, where -nN can repeat it.
const Layout kTimedLayouts[] = {
    {"list", {"-w330000"}, {"-t"}},
    {"table", {"-w250000"}, {"-l", "-t"}},
    {"brief", {"-n2000000000"}, {"-b"}},
};

// timeout(1) meets a run while it spins only when its delay ends after the program has set up its
// handlers and before the run's limit; both depend on the build and on the machine's load. The
// delay is searched for, halving the gap between one found too early and one found too late.
class TimeoutDelay {
public:
    std::string seconds() const
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.9f", next_);
        return text;
    }

    void was_too_early()
    {
        early_ = std::max(early_, next_);
        next_ = late_ > 0 ? (early_ + late_) / 2 : next_ * 2;
    }

    void was_too_late()
    {
        late_ = late_ > 0 ? std::min(late_, next_) : next_;
        next_ = (early_ + late_) / 2;
    }

private:
    double early_ = 0;  // seconds
    double late_ = 0;   // 0 while none has been too late
    double next_ = 0.004;
};

constexpr int kMostTimeoutAttempts = 24;

enum class TimedEnding { too_early, too_late, stopped };

// Runs `run` in `folder` under timeout(1), which sends `stop` after the delay to the program and
// then to its own process group, which holds the program: the same signal twice within
// microseconds. `ending` is how timeout ended: with the status a shell gives the program's.
TimedEnding run_under_timeout(const LongRun& run, const TemporaryFolder& folder, int stop,
                              const TimeoutDelay& delay, std::string& ending)
{
    // A run that a fault left spinning ends by its limit, or by SIGKILL from timeout itself.
    std::vector<std::string> arguments = {"--preserve-status", "-k", "20", "-s",
                                          std::to_string(stop), delay.seconds(), run.program};
    arguments = joined(arguments, run.arguments(run.limits));
    pid_t child = start_program(kTimeoutTool, arguments, folder.path(), folder.file("stdout"),
                                folder.file("stderr"));
    ending = child > 0 ? wait_for_end(child, kPatience) : "not started";
    if (ending == ended_with(0))
        return TimedEnding::too_late;
    // Before its handlers the program ends by the signal without a word, and while it opens its
    // log file after its banner alone; before its first spin it leaves a run of none, which -n0
    // cannot repeat.
    std::string err = read_file(folder.file("stderr"));
    if (ending == ended_with(128 + stop) &&
        (err.empty() || err == banner_text(std::filesystem::path(run.program).filename(), true) ||
         total_spins(read_file(run.results_path(folder))) == 0))
        return TimedEnding::too_early;
    return TimedEnding::stopped;
}

// Stops `run` by timeout(1) once while it spins and compares it with the run limited to its spins.
void expect_stopped_by_timeout(const LongRun& run, int stop, TimeoutDelay& delay)
{
    for (int attempt = 0; attempt < kMostTimeoutAttempts; ++attempt) {
        TemporaryFolder folder;
        std::string ending;
        TimedEnding timed = run_under_timeout(run, folder, stop, delay, ending);
        if (timed == TimedEnding::too_early) {
            delay.was_too_early();
        } else if (timed == TimedEnding::too_late) {
            delay.was_too_late();
        } else {
            EXPECT_EQ(ended_with(128 + stop), ending);
            expect_same_as_limited_run(run, folder);
            return;
        }
    }
    ADD_FAILURE() << "timeout never met the run while it spun; last delay " << delay.seconds();
}

// The layouts a run that can no longer write is tried in, each without limits.
const Layout kEndlessLayouts[] = {
    {"list", {"-n0"}, {}},
    {"numbered list", {"-n0"}, {"-m", "-i", "-t"}},
    {"table", {"-n0"}, {"-l", "-t"}},
    {"brief", {"-n0"}, {"-b"}},
};

// The size a log file may reach, as if the disk were full there. Larger than the stdio buffer
// and smaller than the run's block of lines, so that both meet the full disk.
constexpr rlim_t kLogRoom = 16384;

// How many progress lines `err` holds.
long long progress_lines(const std::string& err)
{
    long long lines = 0;
    for (std::size_t at = err.find(kProgressLineStart); at != std::string::npos;
         at = err.find(kProgressLineStart, at + 1))
        ++lines;
    return lines;
}

}  // namespace

TEST(Interrupt, KeepsTheResultsOfTheSpinsMadeInEveryLayout)
{
    for (const Layout& layout : kLayouts) {
        for (int stop : kStopSignals) {
            for (bool logged : {true, false}) {
                SCOPED_TRACE(std::string(layout.name) + ", signal " + std::to_string(stop) +
                             (logged ? ", log file" : ", standard output"));
                expect_interrupted_by(stop, {kDrawOne, layout.limits, layout.arguments, logged});
            }
        }
    }
}

TEST(Interrupt, KeepsTheResultsOfTheOtherEditionToo)
{
    expect_interrupted_by(SIGINT, {kDrawTwo, {"-n0"}, {"-l", "-t"}, true});
}

TEST(StoppedByTimeout, EndsWholeAsTheRunOfItsSpinsInEveryLayout)
{
    for (const Layout& layout : kTimedLayouts) {
        TimeoutDelay delay;
        for (int stop : {SIGINT, SIGTERM}) {
            for (bool logged : {true, false}) {
                for (const std::string& program : {kDrawOne, kDrawOne, kDrawTwo}) {
                    SCOPED_TRACE(program + ", " + layout.name + ", signal " + std::to_string(stop) +
                                 (logged ? ", log file" : ", standard output"));
                    expect_stopped_by_timeout({program, layout.limits, layout.arguments, logged},
                                              stop, delay);
                }
            }
        }
    }
}

TEST(LostWrite, RunIntoAFullDeviceStopsWithStatusTwo)
{
    for (const std::string& program : {kDrawOne, kDrawTwo}) {
        for (const Layout& layout : kEndlessLayouts) {
            SCOPED_TRACE(program + ", " + layout.name);
            TemporaryFolder folder;
            pid_t child = start_program(program, joined(joined({"-p", "-s1"}, layout.limits),
                                                        layout.arguments),
                                        folder.path(), "/dev/full", folder.file("stderr"));
            ASSERT_GT(child, 0);
            EXPECT_EQ(ended_with(2), wait_for_end(child, kLostWriteBound));
            EXPECT_EQ(banner_text(std::filesystem::path(program).filename(), true) +
                          kPlainInterrupted + kPlainWriteFailure,
                      read_file(folder.file("stderr")));
        }
    }
}

// The log file meets a full disk (a limit on the size of the files the program writes); the
// screen is a pipe, which no such limit stops. The run stops with the progress lines of the hits
// it made, and the file holds what fitted.
TEST(LostWrite, LogFileOnAFullDiskStopsWithStatusTwo)
{
    for (const std::string& program : {kDrawOne, kDrawTwo}) {
        for (const Layout& layout : kEndlessLayouts) {
            SCOPED_TRACE(program + ", " + layout.name);
            TemporaryFolder folder;
            ASSERT_EQ(0, mkfifo(folder.file("screen").c_str(), 0644));
            int screen = open(folder.file("screen").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_LE(0, screen);
            auto logged = [&](const std::vector<std::string>& limits) {
                return joined(joined(joined({"-p", "-s1"}, limits), layout.arguments), {"log.txt"});
            };
            pid_t child = start_program(program, logged(layout.limits), folder.path(),
                                        folder.file("stdout"), folder.file("screen"), {SIGXFSZ},
                                        kLogRoom);
            ASSERT_GT(child, 0);
            std::string err = read_until_closed(screen, kLostWriteBound);
            std::string ending = wait_for_end(child);
            close(screen);
            ASSERT_EQ(ended_with(2), ending);
            EXPECT_EQ("", read_file(folder.file("stdout")));

            // The same run limited to the progress lines shown, and one a thousand hits longer,
            // which wrote beyond the room the log had.
            long long thousands = progress_lines(err);
            TemporaryFolder shown;
            ProgramResult limited = run_program(
                program, logged({"-w" + std::to_string(thousands * 1000)}), shown.path());
            EXPECT_EQ(as_interrupted(limited.err) + kPlainWriteFailure, err);
            TemporaryFolder longer;
            run_program(program, logged({"-w" + std::to_string((thousands + 1) * 1000)}),
                        longer.path());
            std::string written = read_file(longer.file("log.txt"));
            ASSERT_GT(written.size(), kLogRoom);
            EXPECT_EQ(written.substr(0, kLogRoom), read_file(folder.file("log.txt")));
        }
    }
}

// Under nohup a closed terminal must not end the run; the other signals still stop it.
TEST(Interrupt, SignalIgnoredAtTheStartStaysIgnored)
{
    expect_interrupted_by(SIGINT, {kDrawOne, {"-n0"}, {"-m", "-i", "-t"}, true}, {SIGHUP},
                          {SIGHUP});
}

// The log file is a named pipe that nobody reads, so the program waits in opening it, after the
// banner and before the first spin, while the signal arrives: nothing has been made to keep.
TEST(Interrupt, WhileTheLogFileOpensEndsTheProgramAtOnce)
{
    TemporaryFolder folder;
    ASSERT_EQ(0, mkfifo(folder.file("log").c_str(), 0644));
    pid_t child = start_program(kDrawOne, {"-p", "-s1", "-w10", "./log"}, folder.path(),
                                folder.file("stdout"), folder.file("stderr"));
    ASSERT_GT(child, 0);
    bool waiting = wait_until([&] { return read_file(folder.file("stderr")) == kPlainBanner; });
    EXPECT_TRUE(waiting);
    kill(child, SIGINT);
    EXPECT_EQ(ended_by(SIGINT), wait_for_end(child, kAtOnce));
    EXPECT_EQ(kPlainBanner, read_file(folder.file("stderr")));
    EXPECT_EQ("", read_file(folder.file("stdout")));
}

// Results into a pipe that nobody reads yet, as into a pager that has not started reading or has
// been stopped: the program waits in a write when the signal comes.
class InterruptWhileWriting : public ::testing::Test {
protected:
    static std::vector<std::string> arguments(const std::string& limit)
    {
        return {"-p", "-s1", limit, "-m", "-i", "-t"};
    }

    void SetUp() override
    {
        ASSERT_EQ(0, mkfifo(folder_.file("pipe").c_str(), 0644));
        reader_ = open(folder_.file("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_LE(0, reader_);
        child_ = start_program(kDrawOne, arguments("-n0"), folder_.path(), folder_.file("pipe"),
                               folder_.file("stderr"), ignored_);
        ASSERT_GT(child_, 0);
        ASSERT_TRUE(wait_until_pipe_full(reader_));
    }

    void TearDown() override
    {
        if (reader_ >= 0)
            close(reader_);
        end_child(child_);
    }

    std::string err() const { return read_file(folder_.file("stderr")); }

    void send(int signal_number, std::chrono::milliseconds then_wait = kGrace)
    {
        kill(child_, signal_number);
        std::this_thread::sleep_for(then_wait);
    }

    // Sends `signals` a moment apart, as a second sender would, then reads the pipe: the run
    // ends by the first signal with its results whole.
    void expect_whole_after(const std::vector<int>& signals)
    {
        for (int signal_number : signals)
            send(signal_number);
        expect_whole_ending(signals.front());
    }

    void expect_whole_ending(int stop)
    {
        std::string results = read_until_closed(reader_);
        EXPECT_EQ(ended_by(stop), wait_for_end(child_));
        EXPECT_EQ(kPlainBanner + kPlainInterrupted, err());

        long long spins = total_spins(results);
        ASSERT_GT(spins, 0) << "no totals";
        EXPECT_EQ(run_program(kDrawOne, arguments("-n" + std::to_string(spins))).out, results);
    }

    std::vector<int> ignored_;  // set before SetUp by a fixture that needs it
    TemporaryFolder folder_;
    int reader_ = -1;
    pid_t child_ = -1;
};

TEST_F(InterruptWhileWriting, WriteGoesOnAndNothingIsLost)
{
    expect_whole_after({SIGINT});
}

// A repeat within the moment comes from a second sender (timeout(1) and its process group, the
// shell and the kernel at a closed terminal), not from a person who wants the results cut.
class RepeatWhileWriting : public InterruptWhileWriting,
                           public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(RepeatWhileWriting, IsAbsorbedAndNothingIsLost)
{
    expect_whole_after(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, RepeatWhileWriting,
                         ::testing::Values(std::vector<int>{SIGINT, SIGINT},
                                           std::vector<int>{SIGTERM, SIGTERM},
                                           std::vector<int>{SIGHUP, SIGHUP},
                                           std::vector<int>{SIGHUP, SIGTERM}));

// The program is stopped (SIGSTOP, a suspended job) while it ends, for longer than the moment:
// that is no time in which the ending was stuck, so the repeat that follows SIGCONT, at once or a
// moment later, is absorbed.
class StoppedWhileWriting : public InterruptWhileWriting,
                            public ::testing::WithParamInterface<std::chrono::milliseconds> {};

TEST_P(StoppedWhileWriting, RepeatAfterContinuingIsAbsorbedAndNothingIsLost)
{
    send(SIGINT);
    send(SIGSTOP, kStoppedPastTheMoment);
    send(SIGCONT, GetParam());
    send(SIGINT);
    expect_whole_ending(SIGINT);
}

INSTANTIATE_TEST_SUITE_P(AfterContinuing, StoppedWhileWriting, ::testing::Values(0ms, kGrace));

// The reader stays stopped, so the ending writes nothing: a repeat after the moment means the
// person insists.
TEST_F(InterruptWhileWriting, RepeatAfterTheMomentEndsTheProgramAtOnce)
{
    auto first = std::chrono::steady_clock::now();
    kill(child_, SIGINT);
    std::this_thread::sleep_for(kGrace);
    kill(child_, SIGINT);
    std::this_thread::sleep_until(first + kPastTheMoment);
    ASSERT_TRUE(still_running(child_)) << "ended by the repeat within the moment";
    kill(child_, SIGINT);
    EXPECT_EQ(ended_by(SIGINT), wait_for_end(child_));
    EXPECT_EQ(kPlainBanner, err());
}

TEST_F(InterruptWhileWriting, ClosedPipeStillEndsTheProgram)
{
    close(reader_);
    reader_ = -1;
    EXPECT_EQ(ended_by(SIGPIPE), wait_for_end(child_));
    EXPECT_EQ(kPlainBanner, err());
}

// With SIGPIPE ignored, as some shells and supervisors start programs, a closed pipe is a failed
// write like any other.
class InterruptWhileWritingSigpipeIgnored : public InterruptWhileWriting {
protected:
    InterruptWhileWritingSigpipeIgnored() { ignored_ = {SIGPIPE}; }

    void close_reader()
    {
        close(reader_);
        reader_ = -1;
    }
};

TEST_F(InterruptWhileWritingSigpipeIgnored, ClosedPipeStopsTheRunWithStatusTwo)
{
    close_reader();
    EXPECT_EQ(ended_with(2), wait_for_end(child_));
    EXPECT_EQ(kPlainBanner + kPlainInterrupted + kPlainWriteFailure, err());
}

TEST_F(InterruptWhileWritingSigpipeIgnored, WriteFailureIsStillReportedAfterTheMessage)
{
    kill(child_, SIGINT);
    std::this_thread::sleep_for(kGrace);
    close_reader();
    EXPECT_EQ(ended_by(SIGINT), wait_for_end(child_));
    EXPECT_EQ(kPlainBanner + kPlainInterrupted + kPlainWriteFailure, err());
}
