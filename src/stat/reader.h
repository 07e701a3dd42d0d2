#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/run_options.h"
#include "stat/interval_counts.h"
#include "stat/run_search.h"

// Reads back what drawone and drawtwo write, in either text encoding of their builds, and checks
// everything the lines allow: a log is evidence, so a line that does not fit the run it belongs
// to makes the whole input untrusted. Each problem goes to the message stream as
// "drawstat: FILE:LINE: what is wrong".

enum class Layout { none, list, list_hits, list_running, list_hits_running, table, brief };
enum class LabelEncoding { unknown, cp932, utf8 };

// Where the checker stands in the file: its body, or which line of the closing totals summary
// it expects next.
enum class Stage { body, summary_spins, summary_hits, summary_average, summary_longest, done };

// One file being checked. Its intervals are added to `pooled` as they are read.
struct LogCheck {
    std::string name;
    std::FILE* messages = nullptr;
    IntervalCounts* pooled = nullptr;

    Count line_number = 0;
    int problems = 0;
    int problems_before_line = 0;
    bool ignoring_rest = false;  // too many problems, or lines after the summary
    Layout layout = Layout::none;
    LabelEncoding encoding = LabelEncoding::unknown;
    Stage stage = Stage::body;
    bool header_complete = false;  // both lines of the table header
    bool padded_row_seen = false;

    // This file's intervals.
    Count intervals = 0;
    Count spins = 0;
    Count longest = 0;
    // What the lines themselves count, less what the intervals give: zero while they agree. A
    // line that disagrees is reported once, and the lines after it are checked against it.
    Count hits_offset = 0;
    Count spins_offset = 0;
    // The spins at the end of the run, when a padded last row gave them.
    Count final_spins = -1;
    Count summary_spins = 0;
    Count summary_hits = 0;

    // The replay: the runs of both programs that wrote every line so far, while `replaying`. A
    // file no run fits is refused once, at the line where the last run failed.
    bool replaying = false;
    bool replay_failed = false;
    RunSearch search;
    Count brief_hits = 0;           // at the last brief line
    bool intervals_replayed = false;  // a brief file's, from its run

    // A line that a chunk cut in two, kept until its end arrives.
    std::string partial;
    bool partial_too_long = false;
};

// What reading one file came to.
enum class ReadResult { trusted, untrusted, unreadable };

// A problem report ends the checking of a file after this many, so that feeding the wrong file
// does not bury the terminal in messages.
inline constexpr int kMostProblemsPerFile = 20;

// No line of results is longer: ten cells and a row tail of 20-digit numbers.
inline constexpr std::size_t kLongestLine = 1024;

// `replay` also holds every line against the runs of both programs; without it only the lines'
// agreement among themselves is checked.
LogCheck start_log_check(std::string name, std::FILE* messages, IntervalCounts& pooled,
                         bool replay = false);
// Checks every line the bytes complete; the bytes may end anywhere, even inside a line.
void feed_log_check(LogCheck& check, std::string_view bytes);
// Ends the file: a last line without a line feed was cut off and is left out with a warning.
ReadResult finish_log_check(LogCheck& check);

// Reads and checks a whole file, or standard input for "-"; a file that cannot be opened or read
// is reported as "drawstat: FILE: reason".
ReadResult read_log_file(const char* path, std::FILE* messages, IntervalCounts& pooled,
                         FileRun* run = nullptr);

inline constexpr const char* kStandardInputName = "(standard input)";
