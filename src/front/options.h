#pragma once
#include <cstdint>

#include "common/run_options.h"

// What the command line asked for. The scan reports an unknown option instead of ending the
// process, so that the caller decides what to print and which status to end with.
struct CommandLine {
    RunOptions options;
    bool plain = false;                   // -p came before the end of the scan
    bool unknown_option = false;          // the scan stopped at an option it does not know
    const char* log_file_name = nullptr;  // the argument that stopped the scan, if any
};

// Reads the arguments after the program name from left to right, starting from `defaults`.
CommandLine scan_command_line(int argc, const char* const* argv, const RunOptions& defaults);

// Reads a decimal value glued to its option letter: leading blanks, one sign, digits up to the
// first non-digit; no digits give 0, and the number wraps modulo 2^32 into 32 signed bits.
std::int32_t read_option_value(const char* text);
