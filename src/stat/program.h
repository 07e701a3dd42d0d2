#pragma once

// The whole of drawstat: reads the command line and the results, writes the report, the
// histogram table or the plot, and returns the exit status.
int run_drawstat(int argc, char** argv);

inline constexpr int kStatExitSuccess = 0;
inline constexpr int kStatExitUntrusted = 1;  // a line that does not fit, or no intervals at all
inline constexpr int kStatExitFailure = 2;    // bad command line, unreadable file, failed write
