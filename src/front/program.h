#pragma once
#include "editions/edition.h"

// The whole program: reads the command line, runs and returns the exit status.
int run_program(int argc, char** argv, const Edition& edition);

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUnknownOption = 1;
inline constexpr int kExitResultsFailed = 2;  // log file not opened, or results not written
