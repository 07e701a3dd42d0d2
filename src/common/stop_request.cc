#include "common/stop_request.h"

#include <cerrno>
#include <csignal>

#if __has_include(<unistd.h>)
#include <time.h>
#define DRAW_HAVE_POSIX 1
#endif

volatile std::sig_atomic_t recorded_stop_signal = 0;

namespace {

#ifdef DRAW_HAVE_POSIX
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr long long kNanosecondsPerSecond = 1000000000;

// When the first signal arrived. Only the handler touches these, and its runs never overlap: each
// stop signal is blocked while it handles any of them.
timespec first_stop_time = {};
bool first_stop_timed = false;

bool late_repeat(const timespec& now, bool now_timed)
{
    // Without a clock a repeat is taken as insisting, so that the process can still be ended.
    if (!now_timed || !first_stop_timed)
        return true;
    long long elapsed = (static_cast<long long>(now.tv_sec) - first_stop_time.tv_sec) *
                            kNanosecondsPerSecond +
                        (now.tv_nsec - first_stop_time.tv_nsec);
    return elapsed > kAbsorbedRepeatSeconds * kNanosecondsPerSecond;
}

void set_action(int signal_number, void (*handler)(int), int flags)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int stop_signal : kStopSignals)
        sigaddset(&action.sa_mask, stop_signal);
    sigaction(signal_number, &action, nullptr);
}

// Uses only calls that are safe in a handler: clock_gettime, sigaction and raise.
void take_stop_signal(int signal_number)
{
    int saved_errno = errno;
    timespec now = {};
    bool now_timed = clock_gettime(CLOCK_MONOTONIC, &now) == 0;
    if (recorded_stop_signal == 0) {
        first_stop_time = now;
        first_stop_timed = now_timed;
        recorded_stop_signal = signal_number;
    } else if (late_repeat(now, now_timed)) {
        // Blocked while the handler runs, the raised signal meets its default action as soon as
        // the handler returns, wherever the program waits.
        set_action(signal_number, SIG_DFL, 0);
        std::raise(signal_number);
    }
    errno = saved_errno;
}

bool started_ignored(int signal_number)
{
    struct sigaction current = {};
    return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}
#endif

}  // namespace

void install_stop_handlers()
{
#ifdef DRAW_HAVE_POSIX
    for (int signal_number : kStopSignals) {
        if (started_ignored(signal_number))
            continue;
        // SA_RESTART: a write to a pipe or terminal that the signal interrupts goes on instead of
        // failing, so that no result is lost on the way out.
        set_action(signal_number, take_stop_signal, SA_RESTART);
    }
#endif
}

void end_by_stop_signal()
{
#ifdef DRAW_HAVE_POSIX
    int signal_number = recorded_stop_signal;
    if (signal_number == 0)
        return;
    // The handler is still in place: only the default action may meet the raise.
    set_action(signal_number, SIG_DFL, 0);
    std::raise(signal_number);
#endif
}
