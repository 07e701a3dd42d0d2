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
// ends the process at once only when the ending is stuck (a blocked pipe, a reader that has
// stopped): when it has written nothing for kStuckEndingSeconds, counted from the first signal
// at the earliest. Time spent stopped (SIGSTOP, a suspended job) is no sign of that, so the count
// starts again when the process is continued.
//
// A program that stops this way installs the handlers at its start, asks stop_requested() where
// it can end whole, calls note_output_written() after each write that reached the system, and
// calls end_by_stop_signal() once its output is closed.

inline constexpr int kStuckEndingSeconds = 1;

// Records SIGINT, SIGTERM and SIGHUP from now on, as above, and watches SIGCONT. A signal that the
// process was started with ignored (nohup, a background job) stays ignored.
void install_stop_handlers();

// The first signal that arrived, 0 while none has; only the handler writes it.
extern volatile std::sig_atomic_t recorded_stop_signal;

// True once one of those signals has arrived. Inline, as the run asks after every hit.
inline bool stop_requested()
{
    return recorded_stop_signal != 0;
}

// Tells the handlers that output has just reached the system, so that the ending is not stuck.
// Costs a look at the record until a stop has come.
void note_output_written();

// While `at_once`, a stop signal ends the process at once, and one that came before ends it now:
// for a wait in which nothing has been made that a stop could keep, such as the opening of a log
// file that is a named pipe without a reader, which would go on through the signal.
void set_stop_ends_at_once(bool at_once);

// Ends the process by the signal that stopped it, with the signal's default action; returns only
// when no signal has arrived.
void end_by_stop_signal();
