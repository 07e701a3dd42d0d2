#pragma once
// Waits for the programs a test has started, each bounded, so that no wait may hang the suite.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "run_program.h"

// Only reached when something is wrong. Starting may take long on a busy machine under the
// sanitizers; a signalled run must end within a fraction of a second.
inline constexpr auto kPatience = std::chrono::seconds(30);
inline constexpr auto kStopBound = std::chrono::seconds(2);
// A stop signal that ends the program at once does so well within this.
inline constexpr auto kAtOnce = std::chrono::seconds(1);

inline bool wait_until(const std::function<bool()>& condition,
                       std::chrono::milliseconds bound = kPatience)
{
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Looks at the size only: reading a file that a fast run is writing may never reach its end.
inline bool has_contents(const std::string& path)
{
    std::error_code missing;
    std::uintmax_t size = std::filesystem::file_size(path, missing);
    return !missing && size > 0;
}

// Leaves an ended child to be waited for.
inline bool still_running(pid_t child)
{
    siginfo_t info = {};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

// How the program ended, as a shell would tell: "signal 2", "status 0", or "still running" when
// it had to be killed.
inline std::string wait_for_end(pid_t child, std::chrono::milliseconds bound = kStopBound)
{
    int wait_status = 0;
    bool ended =
        wait_until([&] { return waitpid(child, &wait_status, WNOHANG) == child; }, bound);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &wait_status, 0);
        return "still running";
    }
    if (WIFSIGNALED(wait_status))
        return "signal " + std::to_string(WTERMSIG(wait_status));
    return "status " + std::to_string(exit_status_of(wait_status));
}

inline std::string ended_by(int signal_number)
{
    return "signal " + std::to_string(signal_number);
}

inline std::string ended_with(int status)
{
    return "status " + std::to_string(status);
}

// Waits until the pipe that `reader` reads is full: its writer is blocked in a write.
inline bool wait_until_pipe_full(int reader)
{
    int capacity = fcntl(reader, F_GETPIPE_SZ);
    return wait_until([&] {
        int waiting = 0;
        return ioctl(reader, FIONREAD, &waiting) == 0 && waiting == capacity;
    });
}

// Ends a child the test started, if it still runs, and waits for it; one that has ended and been
// waited for already is left alone.
inline void end_child(pid_t child)
{
    if (child > 0 && still_running(child))
        kill(child, SIGKILL);
    if (child > 0)
        waitpid(child, nullptr, 0);
}
