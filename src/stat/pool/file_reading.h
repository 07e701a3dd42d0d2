#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/count.h"
#include "stat/base/messages.h"
#include "stat/check/log_check.h"
#include "stat/pool/interval_counts.h"
#include "stat/pool/run_pool.h"
#include "stat/read/lines.h"
#include "stat/replay/file_replay.h"

// One file read through the stages: its bytes split into lines and each line parsed (read), held
// against the lines before it (check), what the check accepted held against the runs that could
// have written it (replay), and its intervals counted. Each stage returns what it found; the
// problems are reported here, in the order of the lines, as "drawstat: FILE:LINE: what is wrong",
// and a file with any is untrusted: a log is evidence.
//
// A file may hold several runs, appended one after another (`drawone -p >> week.txt`), each read
// as a file of its own is: the check says where the next begins, or for a plain list the replay,
// where it fails after the lines of one run. The problems of the second run and later ones say
// which run they are in.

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

// A file is read as this many runs at most, so that a forged one cannot have a run begun at every
// line, each sought among the seeds and named in the report.
inline constexpr int kMostRunsPerFile = 1000;

struct FileReading {
    Reading reading = Reading::unreplayed;
    ProblemLog problems;
    LineSplitter lines;
    Count line_number = 0;
    RunReading run;
    // The run before, as it ended: a run begun where its replay failed may take its last intervals.
    RunReading run_before;
    int run_number = 1;
    Count run_first_line = 1;
    std::vector<ReadFile> runs_read;  // the runs before, as they ended
    // Where the replay of a plain list failed and the line was taken for the next run's first: the
    // refusal, reported there if that run fails too before its lines show one seed's run.
    std::string withdrawn_refusal;
    Count withdrawn_refusal_line = 0;
    bool screen_noted = false;  // the screen's lines that were left out, said once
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

// The file's runs once it is read, with what the replay made of each if it was replayed, named
// "week.txt（2番目の実行）" where there are several.
std::vector<ReadFile> take_file_runs(FileReading& file);
