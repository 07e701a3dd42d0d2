#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/count.h"
#include "stat/check/log_contents.h"
#include "stat/replay/brief_pass.h"
#include "stat/replay/replay.h"
#include "stat/replay/replay_ahead.h"
#include "stat/replay/run_search.h"

// A plain list shows where a run begins only where the replay of the run before refuses an
// interval, and the next run's first intervals may be those the run before would have had next:
// its first one is, once in about 400 joins (the sum of P(k)^2 over k, p / (2 - p) at p = 1/200),
// and then the refusal comes a line after the run's start; its first two once in 160,000. So a
// run begun at a refusal is also tried from up to this many lines before it, with the last
// intervals of the run before: a join is read wrong only where four lines coincide, once in
// 2.5 x 10^10 joins. Each start is followed only until the run shows itself, a few lines.
inline constexpr int kLinesTriedBack = kHitsTakenBack;

// The replay of a file: it follows what the check accepts of the file's lines and holds each
// against the runs of both programs that could have written the lines before it, so that a file
// is exactly what one program writes for one seed, or is refused at the line where the last such
// run failed. A brief file that names one run is given that run's intervals, which its lines lack.
struct FileReplay {
    RunSearch search;
    // Once a long file is one run, that run is replayed ahead of the reading, in `ahead`.
    ReplayAhead ahead;
    bool reading_ahead = false;
    bool failed = false;
    // Why the file was refused, kept until the reading takes it, and the line refused where it
    // is an earlier one than the line read.
    std::string refusal;
    Count refusal_line = 0;
    Count brief_hits = 0;  // at the last brief line
    // Followed at the run's end, or once there are this many, a pass over the lap at most for
    // every million lines, which hold a thousand million hits.
    std::vector<HeldBriefLine> brief_lines;
    std::size_t most_held_brief_lines = std::size_t{1} << 20;
    bool totals_followed = false;
    // The lines have shown one run's intervals beyond chance; and the refusal came at an
    // interval, before which the run is kept, so that a plain list may end there.
    bool one_run_shown = false;
    bool refused_at_interval = false;
    // A brief file's intervals are those of its run's first `replayed_hits` hits, counted by
    // length, or every interval of the lap, each once, for a run that passes its first hit's
    // place again; the run is replayed as far as the place of the first lap where its last hit
    // falls, `laps_past` laps before it.
    bool intervals_replayed = false;
    Count replayed_hits = 0;
    std::vector<Count> replayed_counts;
    bool replayed_lap = false;
    Count laps_past = 0;
    // A run begun at the interval that the run before refused may begin up to kLinesTriedBack
    // lines earlier: those starts, the nearest first, each `lines_back` lines before the line
    // refused, are followed beside this one until it shows its run.
    std::vector<FileReplay> earlier_starts;
    int lines_back = 0;
};

void follow_interval_further(FileReplay& replay, Count interval);

// The next interval of a list or a table. Inline: past its first thousand hits a long file is
// held against its run replayed ahead, and this is where the time of its replay goes.
inline void follow_interval(FileReplay& replay, Count interval)
{
    if (replay.reading_ahead && next_interval_is(replay.ahead, interval))
        return;
    follow_interval_further(replay, interval);
}

// A plain list shows where one run ends and the next begins only where the replay refuses an
// interval. When the lines before it were one run's, the refusal is taken back, true: that run
// ends before the interval, which may begin the next.
bool take_back_refusal_of_interval(FileReplay& replay);

// The starts of the next run before the interval that `before` refused, which took back the
// refusal: each with the last intervals of its one run, which keeps the hits that showed it.
void try_earlier_starts(FileReplay& next, const FileReplay& before);

// Where this start has been refused at an interval, the nearest earlier start that has followed
// every interval since takes its place: the lines it begins before this one, or 0 for none. The
// starts that remain are tried no further.
int take_up_earlier_start(FileReplay& replay);

// The last `hits` intervals of the one run followed, taken back for the next run's start, in
// their order: the run ends before them.
std::vector<Count> take_back_intervals(FileReplay& replay, int hits);

void follow_brief_line(FileReplay& replay, Count hits, Count spins, Count line);
void follow_run_end(FileReplay& replay, Count spins);
// The totals, once their last line is read; and the end of the run's lines, where the file ends
// or the next run begins.
void follow_totals(FileReplay& replay, const LogContents& contents);
void follow_file_end(FileReplay& replay, const LogContents& contents);

// What a file shows of the command that wrote it: its layout, and whether the totals close it.
struct RunShown {
    Layout layout = Layout::none;
    bool totals = false;
    // Each run's results end whole: a brief run's with its totals, the totals with their last
    // line. A file cut off before that is written by no command.
    bool whole = true;
};

// What the replay made of a file.
struct FileRun {
    std::string name;
    bool replayed = false;     // the file was held against the runs
    Count runs = 0;            // the runs that fit it: one names it
    std::array<Count, kProgramCount> runs_of_program{};
    Program program = Program::drawone;
    Seed seed = 0;
    std::uint64_t outputs = 0;  // the generator's outputs the run took
    bool intervals_replayed = false;
    // The run's hits; its spins to its end, as the file states them (the totals, or a padded last
    // row) or else to its last hit; and its spins to its last hit.
    Count hits = 0;
    Count spins = 0;
    Count last_hit_spins = 0;
    bool spins_stated = false;
    RunShown shown = {};
};

// The spins at the run's end as its lines state them, the totals' or a padded last row's; -1
// where they state none.
Count stated_spins(const LogContents& contents);

// A file's run as its lines alone give it, for a file that was not replayed.
FileRun unreplayed_run(const LogContents& contents, std::string name);

// What the replay made of a file that was read and trusted.
FileRun describe_run(const FileReplay& replay, const LogContents& contents, std::string name);
