#pragma once
#include <csignal>

// A person stops a long run with Ctrl-C, kill or by closing the terminal. The signal is only
// recorded; the run looks at the record between stretches of spins and ends as a run with that
// many spins as its limit would, so that its results stay whole. Afterwards the process ends by
// the same signal, so that a shell sees it was interrupted.

// Records SIGINT, SIGTERM and SIGHUP from now on. A signal that the process was started with
// ignored (nohup, a background job) stays ignored. A second signal finds the default action and
// ends the process at once.
void install_stop_handlers();

// The signal that arrived, 0 while none has; only the handler writes it.
extern volatile std::sig_atomic_t recorded_stop_signal;

// True once one of those signals has arrived. Inline, as the run asks after every hit.
inline bool stop_requested()
{
    return recorded_stop_signal != 0;
}

// Ends the process by the signal that stopped it, with the signal's default action; returns only
// when no signal has arrived.
void end_by_stop_signal();
