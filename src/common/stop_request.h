#pragma once

// A person stops a long run with Ctrl-C, kill or by closing the terminal. The signal is only
// recorded; the run looks at the record between stretches of spins and ends as a run with that
// many spins as its limit would, so that its results stay whole. Afterwards the process ends by
// the same signal, so that a shell sees it was interrupted.

// Records SIGINT, SIGTERM and SIGHUP from now on. A signal that the process was started with
// ignored (nohup, a background job) stays ignored. A second signal finds the default action and
// ends the process at once.
void install_stop_handlers();

// True once one of those signals has arrived.
bool stop_requested();

// Ends the process by the signal that stopped it, with the signal's default action; returns only
// when no signal has arrived.
void end_by_stop_signal();
