#pragma once
#include <cstddef>
#include <cstdio>

// drawstat's results go to standard output through a stream of its own, which tells the stop
// handlers of each write that reached the system (note_output_written): after a stop, a report or
// a table that still flows to a slow reader is ending, not stuck, and a repeat of the signal
// leaves it whole; one that no longer moves is ended by the repeat.

// The stream on standard output, buffered as stdout would be; closing it closes standard output.
// Null, errno telling why, when it cannot be made.
std::FILE* open_standard_output();

// All of `size` bytes to `descriptor`, past interrupted writes, telling the stop handlers of each
// write that went through; what was written, short of `size` after an error.
std::size_t write_noting_progress(int descriptor, const char* bytes, std::size_t size);
