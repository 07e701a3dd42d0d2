#include "common/stop_request.h"

#include <atomic>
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
// Where the clock could not be read: a repeat is then taken as insisting, so that the process
// can still be ended.
constexpr long long kUntimed = -1;

// When the ending last showed it was going on: the first signal, a write that reached the
// system, the process continued after a stop. In nanoseconds of the monotonic clock. The program
// and the handlers both write it, so it must be lock-free to be safe in a handler.
std::atomic<long long> last_sign_of_life{kUntimed};
static_assert(std::atomic<long long>::is_always_lock_free);

volatile std::sig_atomic_t stop_ends_at_once = 0;

long long monotonic_now()
{
    timespec now = {};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return kUntimed;
    return static_cast<long long>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

void note_sign_of_life()
{
    last_sign_of_life.store(monotonic_now(), std::memory_order_relaxed);
}

bool ending_stuck()
{
    long long now = monotonic_now();
    long long last = last_sign_of_life.load(std::memory_order_relaxed);
    if (now == kUntimed || last == kUntimed)
        return true;
    return now - last > kStuckEndingSeconds * kNanosecondsPerSecond;
}

// A repeat sent just after SIGCONT may be handled first, as the lower signal, while the stop
// handler holds SIGCONT back: one still pending means the process has only just been continued.
bool continued_just_now()
{
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

// Each of the handlers blocks all of them while it runs, so that their runs never overlap.
void set_action(int signal_number, void (*handler)(int), int flags)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int stop_signal : kStopSignals)
        sigaddset(&action.sa_mask, stop_signal);
    sigaddset(&action.sa_mask, SIGCONT);
    sigaction(signal_number, &action, nullptr);
}

// Raised in a handler, where it is blocked, the signal meets its default action as soon as the
// handler returns, wherever the program waits.
void end_now(int signal_number)
{
    set_action(signal_number, SIG_DFL, 0);
    std::raise(signal_number);
}

// Uses only calls that are safe in a handler: clock_gettime, sigpending, sigaction and raise.
void take_stop_signal(int signal_number)
{
    int saved_errno = errno;
    if (stop_ends_at_once) {
        end_now(signal_number);
    } else if (recorded_stop_signal == 0) {
        note_sign_of_life();
        recorded_stop_signal = signal_number;
    } else if (continued_just_now()) {
        note_sign_of_life();
    } else if (ending_stuck()) {
        end_now(signal_number);
    }
    errno = saved_errno;
}

void take_continue_signal(int)
{
    int saved_errno = errno;
    if (recorded_stop_signal != 0)
        note_sign_of_life();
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
    // SA_RESTART: a write to a pipe or terminal that a signal interrupts goes on instead of
    // failing, so that no result is lost on the way out.
    for (int signal_number : kStopSignals) {
        if (started_ignored(signal_number))
            continue;
        set_action(signal_number, take_stop_signal, SA_RESTART);
    }
    // Continuing a stopped process is the kernel's, whatever the handler; this only restarts the
    // count of a stuck ending.
    set_action(SIGCONT, take_continue_signal, SA_RESTART);
#endif
}

void note_output_written()
{
#ifdef DRAW_HAVE_POSIX
    if (recorded_stop_signal != 0)
        note_sign_of_life();
#endif
}

void set_stop_ends_at_once(bool at_once)
{
#ifdef DRAW_HAVE_POSIX
    stop_ends_at_once = at_once ? 1 : 0;
    if (at_once)
        end_by_stop_signal();
#endif
}

void end_by_stop_signal()
{
#ifdef DRAW_HAVE_POSIX
    int signal_number = recorded_stop_signal;
    // The handler is still in place: only the default action may meet the raise.
    if (signal_number != 0)
        end_now(signal_number);
#endif
}
