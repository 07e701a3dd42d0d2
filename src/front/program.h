#pragma once
#include "front/edition.h"
#include "front/options.h"

// The whole program: reads the command line, runs and returns the exit status.
int run_program(int argc, char** argv, const Edition& edition);

// What the program does with a command line once it has been read: banner, usage or log file,
// the seeded run and the closing of the results stream. Returns the exit status. Kept apart from
// the scan so that a caller can hand in settings of its own making, such as shorter limits.
int run_command_line(const CommandLine& line, const Edition& edition);

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUnknownOption = 1;
inline constexpr int kExitResultsFailed = 2;  // log file not opened, or results not written
