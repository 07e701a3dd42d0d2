#pragma once
#include <memory>
#include <string_view>

// A file of results, or standard input, read in large pieces; a stop (SIGINT, SIGTERM or SIGHUP
// with the stop handlers installed) ends the reading as the end of the file does.
struct InputFile {
    int descriptor = -1;
    bool standard_input = false;
    // Not cleared: a read fills what is used of it, and a small file touches little of it.
    std::unique_ptr<char[]> buffer;
};

// Opens the file, or standard input for "-", without waiting for a FIFO's writer, which the reads
// wait for instead; false, errno telling why, for one that cannot be opened.
bool open_input(InputFile& input, const char* path);

// The next bytes of the file, none at its end or once a stop is asked for; false, errno telling
// why, when a read fails.
bool read_input(InputFile& input, std::string_view& bytes);

void close_input(InputFile& input);
