#include "common/stop_request.h"

#include <csignal>

#if __has_include(<unistd.h>)
#define DRAW_HAVE_POSIX 1
#endif

volatile std::sig_atomic_t recorded_stop_signal = 0;

namespace {

#ifdef DRAW_HAVE_POSIX
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void record_stop_signal(int signal_number)
{
    recorded_stop_signal = signal_number;
}

void set_action(int signal_number, void (*handler)(int), int flags)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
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
        set_action(signal_number, record_stop_signal, SA_RESETHAND | SA_RESTART);
    }
#endif
}

void end_by_stop_signal()
{
#ifdef DRAW_HAVE_POSIX
    int signal_number = recorded_stop_signal;
    if (signal_number == 0)
        return;
    // SA_RESETHAND restored it on the way into the handler; set it again so that nothing but the
    // default action can meet the raise.
    set_action(signal_number, SIG_DFL, 0);
    std::raise(signal_number);
#endif
}
