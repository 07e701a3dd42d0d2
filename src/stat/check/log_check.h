#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/count.h"
#include "common/results_layout.h"
#include "stat/check/average_check.h"
#include "stat/check/log_contents.h"
#include "stat/read/records.h"

// The check of a run's lines, each held against the lines before it as the programs write them:
// one layout and one encoding per file, hit numbers that count up from 1, running spins that are
// the intervals added up, averages that are the spins over the hits as the programs print them,
// brief lines that follow each other, the table's header at its start and its padded row at its
// end, and totals that agree with the lines above them. Its state is its own: for each line it
// returns what is wrong with it and what it accepted, and calls no other step.
//
// A file may hold several runs, appended one after another. A line that only begins a run (the
// banner's title, the table's header, the first hit's line with -m or -i, the brief line of the
// thousandth hit, any line of results after the totals) says where the next one begins, once the
// run holds results: the check takes nothing of it, and the reading starts the next run's check
// with it. The screen's texts of a saved screen (2>&1) are left out, with their blank lines.

// Where the check stands in the run: its body, which line of the closing totals it expects next,
// or past them; in the body after a screen text that a blank line of its own follows, or after the
// totals and a blank line that only the completion message may explain.
enum class Stage {
    body,
    summary_spins,
    summary_hits,
    summary_average,
    summary_longest,
    done,
    screen_blank,
    blank_after_totals
};

struct LogCheck {
    LogContents contents;
    // A replay gives a brief file the intervals its lines lack, so that it is not refused.
    bool brief_intervals_given = false;
    Stage stage = Stage::body;
    Count headings_line = 0;       // the table header's first line, which its rule follows
    bool header_complete = false;  // both lines of the table header
    bool padded_row_seen = false;
    // The hits and spins of the last brief line, which the next one must follow.
    Count brief_hits = 0;
    Count brief_spins = 0;
    // What the lines themselves count, less what the intervals give: zero while they agree. A
    // line that disagrees is reported once, and the lines after it are checked against it.
    Count hits_offset = 0;
    Count spins_offset = 0;
    Count blank_after_totals_line = 0;
    bool totals_refused = false;  // what follows them is not looked at
    bool numbers_hint_given = false;
};

struct BriefPoint {
    Count hits;
    Count spins;
};

// What the check made of one line: what is wrong with it, in the order found, and what it
// accepted of it, in the order the steps after it take it: its intervals, a brief line, the spins
// at the run's end, and the totals once their last line is read.
struct CheckedLine {
    std::vector<std::string> problems;
    std::array<Count, kCellsPerRow> intervals;
    int interval_count = 0;
    std::optional<BriefPoint> brief_line;
    std::optional<Count> run_end;
    bool totals = false;          // complete, in the check's contents
    bool rest_unchecked = false;  // the file goes on after its totals, and is not looked at further
    bool begins_run = false;      // the line begins the next run: nothing of it is taken here
    bool screen_line = false;     // a line of the screen, left out
};

// Brief lines and totals alone hold no interval to read.
inline constexpr const char* kNoIntervalsInBrief =
    encoded<"はまりがありません（-bなしで実行してください）">;

// The part of the run that the next line belongs to, which tells how to parse it.
inline RunPart part_expected(const LogCheck& check)
{
    return check.stage >= Stage::summary_spins && check.stage <= Stage::summary_longest
               ? RunPart::totals
               : RunPart::body;
}

// In the run's body, after a screen text's blank line as well.
inline bool in_body(const LogCheck& check)
{
    return check.stage == Stage::body || check.stage == Stage::screen_blank;
}

// Whether the run has lines of results, after which a line that begins a run begins the next.
inline bool holds_results(const LogCheck& check)
{
    return check.contents.layout != Layout::none || !in_body(check);
}

// What the end of a run leaves to say, where its lines end: a warning for a run that was cut off,
// whose totals stop part-way or that has brief lines and no totals, which -b always writes; or
// the problem of a blank line after the totals that no screen text explains, at its line.
struct RunEndNote {
    const char* warning = nullptr;
    const char* problem = nullptr;
    Count problem_line = 0;
};
RunEndNote note_run_end(const LogCheck& check);

// Every line of a long log is checked here, so a list line's check is inline and only a file's
// first line, a problem or a line of another kind takes a call.

void check_other_line(LogCheck& check, const LineRecord& record, Count line_number,
                      CheckedLine& checked);
// Where a run's lines end (run_ends.cc): the screen's texts, and what follows the totals.
void check_screen_line(LogCheck& check, const ScreenLine& screen, CheckedLine& checked);
void check_after_totals(LogCheck& check, const LineRecord& record, Count line_number,
                        CheckedLine& checked);
void note_encoding(LogCheck& check, LabelEncoding encoding, CheckedLine& checked);
bool note_first_or_other_layout(LogCheck& check, Layout layout, CheckedLine& checked);
void refuse_interval(Count interval, CheckedLine& checked);
void report_hit_number(LogCheck& check, Count hits, Count expected, CheckedLine& checked);
void report_running_spins(LogCheck& check, Count spins, Count expected, CheckedLine& checked);
void add_average_problem(std::string_view average, Count spins, Count hits, bool single,
                         CheckedLine& checked);

// The first line of a layout sets the file's; false, reported, for a line of another.
inline bool note_layout(LogCheck& check, Layout layout, CheckedLine& checked)
{
    return check.contents.layout == layout || note_first_or_other_layout(check, layout, checked);
}

// An interval of at least one spin, whose spins keep the sum within 64 bits.
inline void accept_interval(LogCheck& check, Count interval, CheckedLine& checked)
{
    LogContents& contents = check.contents;
    Count spins;
    if (interval == 0 || __builtin_add_overflow(contents.spins, interval, &spins)) {
        refuse_interval(interval, checked);
        return;
    }
    ++contents.intervals;
    contents.spins = spins;
    if (interval > contents.longest)
        contents.longest = interval;
    checked.intervals[static_cast<std::size_t>(checked.interval_count++)] = interval;
}

inline void check_hit_number(LogCheck& check, Count hits, CheckedLine& checked)
{
    Count expected = check.contents.intervals + check.hits_offset;
    if (hits != expected)
        report_hit_number(check, hits, expected, checked);
}

// Running spins are the intervals so far added up, at the hit that wrote them; at the end of a
// run (a padded last row) they also hold the spins after the last hit.
inline void check_running_spins(LogCheck& check, Count spins, bool at_run_end,
                                CheckedLine& checked)
{
    Count expected = check.contents.spins + check.spins_offset;
    if (spins != expected && !(at_run_end && spins > expected))
        report_running_spins(check, spins, expected, checked);
}

// A line that only a run's first hit writes: the hit number 1, or running spins that are its
// interval alone. A line without them holds 0 for each.
inline bool is_first_hit(const ListLine& list)
{
    return list.hits == 1 || (list.spins == list.interval && list.spins != 0);
}

inline void check_list_line(LogCheck& check, const ListLine& list, CheckedLine& checked)
{
    if (is_first_hit(list) && holds_results(check)) {
        checked.begins_run = true;
        return;
    }
    if (!note_layout(check, list.layout, checked))
        return;
    accept_interval(check, list.interval, checked);
    Count hits = list.hits;
    if (has_hit_number(list.layout))
        check_hit_number(check, hits, checked);
    else
        hits = check.contents.intervals + check.hits_offset;
    if (has_running(list.layout)) {
        check_running_spins(check, list.spins, false, checked);
        if (!average_plainly_right(list.average_hundredths, list.spins, hits))
            add_average_problem(list.average, list.spins, hits, false, checked);
    }
}

// `line_number` places the table's header, which must begin the file.
inline CheckedLine check_line(LogCheck& check, const LineRecord& record, Count line_number)
{
    CheckedLine checked;
    const ListLine* list = std::get_if<ListLine>(&record);
    if (list != nullptr && check.stage == Stage::body)
        check_list_line(check, *list, checked);
    else
        check_other_line(check, record, line_number, checked);
    return checked;
}
