#pragma once
#include <csignal>

// A person stops a long run with Ctrl-C, kill or by closing the terminal. The signal is only
// recorded; the run looks at the record between stretches of spins and ends as a run with that
// many spins as its limit would, so that its results stay whole. Afterwards the process ends by
// the same signal, so that a shell sees it was interrupted.
//
// The same stop often comes twice within a moment: timeout(1) signals the program and then its
// own process group, a closed terminal brings SIGHUP from the shell and from the kernel. Such a
// repeat is absorbed, so that it cannot cut the results that the first one is ending. A repeat
// that comes later than kAbsorbedRepeatSeconds after the first means the ending is stuck (a
// blocked pipe, a slow device) and the person insists: it ends the process at once.
//
// A program that stops this way installs the handlers at its start, asks stop_requested() where
// it can end whole, and calls end_by_stop_signal() once its output is closed.

inline constexpr int kAbsorbedRepeatSeconds = 1;

// Records SIGINT, SIGTERM and SIGHUP from now on, as above. A signal that the process was
// started with ignored (nohup, a background job) stays ignored.
void install_stop_handlers();

// The first signal that arrived, 0 while none has; only the handler writes it.
extern volatile std::sig_atomic_t recorded_stop_signal;

// True once one of those signals has arrived. Inline, as the run asks after every hit.
inline bool stop_requested()
{
    return recorded_stop_signal != 0;
}

// Ends the process by the signal that stopped it, with the signal's default action; returns only
// when no signal has arrived.
void end_by_stop_signal();
