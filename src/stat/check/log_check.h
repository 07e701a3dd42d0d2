#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "common/count.h"
#include "common/text_encoding.h"
#include "stat/read/fields.h"
#include "stat/pool/interval_counts.h"
#include "stat/check/log_contents.h"

// The state of one file being checked, and what every layout's check shares: the problems it
// reports, as "drawstat: FILE:LINE: what is wrong", and the bookkeeping that a line's intervals,
// hit numbers and running spins go through.

// What the lines are: results as the programs write them, or --numbers, one interval a line.
enum class InputKind { results, numbers };

// Where the checker stands in the file: its body, or which line of the closing totals summary
// it expects next.
enum class Stage { body, summary_spins, summary_hits, summary_average, summary_longest, done };

// One file being checked. Its intervals are added to `pooled` as they are read, and handed to
// the follower, if there is one.
struct LogCheck {
    LogContents contents;
    std::FILE* messages = nullptr;
    IntervalCounts* pooled = nullptr;
    LogFollower* follower = nullptr;
    InputKind input = InputKind::results;

    Count line_number = 0;
    int problems = 0;
    int problems_before_line = 0;
    bool ignoring_rest = false;  // too many problems, or lines after the summary
    Stage stage = Stage::body;
    bool header_complete = false;  // both lines of the table header
    bool padded_row_seen = false;
    // The hits and spins of the last brief line, which the next one must follow.
    Count brief_hits = 0;
    Count brief_spins = 0;

    // What the lines themselves count, less what the intervals give: zero while they agree. A
    // line that disagrees is reported once, and the lines after it are checked against it.
    Count hits_offset = 0;
    Count spins_offset = 0;

    // A line that a chunk cut in two, kept until its end arrives.
    std::string partial;
    bool partial_too_long = false;
};

// Brief lines and totals alone hold no interval to read.
inline constexpr const char* kNoIntervalsInBrief =
    encoded<"はまりがありません（-bなしで実行してください）">;

// A problem report ends the checking of a file after this many, so that feeding the wrong file
// does not bury the terminal in messages.
inline constexpr int kMostProblemsPerFile = 20;

__attribute__((format(printf, 2, 3))) void report_problem(LogCheck& check, const char* format,
                                                          ...);
// Unless a problem of the line, such as a number too large, has been reported already.
void report_foreign_line(LogCheck& check);

// A count, reporting one that does not fit in 64 bits.
bool read_number(LogCheck& check, std::string_view text, Count& value);
// A count from an aligned field, likewise.
bool read_count(LogCheck& check, const Field& field, int width, bool first, Count& value);

// A text of the programs in both of the encodings they are built with.
struct Label {
    std::string_view cp932;
    std::string_view utf8;
};

template <shift_jis::Utf8Text text>
constexpr Label label()
{
    return {cp932<text>, utf8<text>};
}

// Every line of a long log goes through what follows, so the common case is inline and only a
// file's first line, or a problem, takes a call.

// The first line of a layout sets the file's; false, reported, for a line of another.
bool note_first_or_other_layout(LogCheck& check, Layout layout);
inline bool note_layout(LogCheck& check, Layout layout)
{
    return check.contents.layout == layout || note_first_or_other_layout(check, layout);
}

// Every text of a file is in one encoding.
void note_encoding(LogCheck& check, LabelEncoding encoding);
// The rest of `line` after `label` in either encoding, or false.
bool strip_label(LogCheck& check, std::string_view& line, const Label& label);

// What a follower refused the file for, if anything: reported by the checker, as above.
void report_follower_refusal(LogCheck& check);
inline void take_follower_refusal(LogCheck& check)
{
    if (check.follower != nullptr && !check.follower->refusal.empty())
        report_follower_refusal(check);
}

inline bool brief_intervals_given(const LogCheck& check)
{
    return check.follower != nullptr && check.follower->gives_brief_intervals;
}

void report_interval_refused(LogCheck& check, Count interval);
inline void count_interval(LogCheck& check, Count interval)
{
    if (interval == 0 || !add_interval(*check.pooled, interval)) {
        report_interval_refused(check, interval);
        return;
    }
    LogContents& contents = check.contents;
    ++contents.intervals;
    contents.spins += interval;
    if (interval > contents.longest)
        contents.longest = interval;
    if (check.follower != nullptr)
        check.follower->follow_interval(interval);
}

void report_hit_number(LogCheck& check, Count hits, Count expected);
inline void check_hit_number(LogCheck& check, Count hits)
{
    Count expected = check.contents.intervals + check.hits_offset;
    if (hits != expected)
        report_hit_number(check, hits, expected);
}

// Running spins are the intervals so far added up, at the hit that wrote them; at the end of a
// run (a padded last row) they also hold the spins after the last hit.
void report_running_spins(LogCheck& check, Count spins, Count expected);
inline void check_running_spins(LogCheck& check, Count spins, bool at_run_end)
{
    Count expected = check.contents.spins + check.spins_offset;
    if (spins != expected && !(at_run_end && spins > expected))
        report_running_spins(check, spins, expected);
}
