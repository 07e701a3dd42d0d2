#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "common/count.h"
#include "stat/base/messages.h"
#include "stat/check/log_check.h"
#include "stat/pool/interval_counts.h"
#include "stat/read/lines.h"
#include "stat/replay/file_replay.h"

// One file read through the stages: its bytes split into lines and each line parsed (read), held
// against the lines before it (check), what the check accepted held against the runs that could
// have written it (replay), and its intervals counted. Each stage returns what it found; the
// problems are reported here, in the order of the lines, as "drawstat: FILE:LINE: what is wrong",
// and a file with any is untrusted: a log is evidence.

enum class ReadResult { trusted, untrusted, unreadable };

// How the lines are read: as results held against the replay or not, or as --numbers.
enum class Reading { replayed, unreplayed, numbers };

// What begins afresh with a run: its check, its replay and its counts.
struct RunReading {
    LogCheck check;
    bool replaying = false;
    FileReplay replay;
    IntervalCounts counts;
};

struct FileReading {
    Reading reading = Reading::unreplayed;
    ProblemLog problems;
    LineSplitter lines;
    Count line_number = 0;
    RunReading run;
};

FileReading start_file_reading(std::string name, std::FILE* messages, Reading reading);

// Reads every line the bytes end; the bytes may end anywhere, even inside a line.
void feed_file_reading(FileReading& file, std::string_view bytes);

// True once the rest of the file is no longer looked at: after its last problem reported (too
// many, a line too long, a line after the totals). Its reading may stop there, whatever follows.
inline bool rest_of_file_ignored(const FileReading& file)
{
    return file.problems.ignoring_rest;
}

// Ends the file: a last line without a line feed was cut off and is left out with a warning.
ReadResult finish_file_reading(FileReading& file);

// What the replay made of the file, if it was replayed.
FileRun file_run(const FileReading& file);
