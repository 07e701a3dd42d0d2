#pragma once
#include <cstdio>

// Where results go: standard output unless a log file was opened. Status messages always go to
// standard error.
extern std::FILE* results_stream;

// Shows each write to a terminal at once; output to a file or pipe stays buffered. Keeps a
// closed standard error from being taken over by the log file.
void prepare_standard_output();

// True once a write to the results stream has failed: what follows would be lost as well.
bool results_write_failed();

// Writes out what the results stream holds; false when any write to it failed.
bool flush_results_stream();

// Flushes and closes the results stream; false when any write to it failed.
bool close_results_stream();
