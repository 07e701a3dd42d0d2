#include "stat/replay/file_replay.h"

#include <algorithm>
#include <utility>

#include "common/text_encoding.h"
#include "stat/base/messages.h"
#include "stat/replay/cycle_tables.h"

namespace {

void refuse(FileReplay& replay, std::string reason)
{
    replay.failed = true;
    replay.refusal = std::move(reason);
}

void refuse_as_written_by_no_run(FileReplay& replay)
{
    refuse(replay, encoded<"drawoneにもdrawtwoにもここまでを書く種がありません"
                           "（別の版の記録なら--no-replay）">);
}

bool one_run_left(const RunSearch& search)
{
    return search.runs.size() == 1 && runs_left(search) == 1;
}

// Intervals that no program wrote fit a given run's for one hit in 200 or fewer, so of the
// 131,072 runs, one fits this many only by chance far rarer than one in a million.
constexpr Count kHitsThatShowOneRun = 8;

void refuse_interval(FileReplay& replay)
{
    replay.refused_at_interval = true;
    refuse_as_written_by_no_run(replay);
}

// Every earlier start of the run follows the interval before it does, so that where this one
// refuses it, those left have taken it; a start that refuses it is tried no further.
void follow_earlier_starts(FileReplay& replay, Count interval)
{
    for (FileReplay& earlier : replay.earlier_starts)
        follow_interval(earlier, interval);
    std::erase_if(replay.earlier_starts, [](const FileReplay& earlier) { return earlier.failed; });
}

// A file that has taken this many hits of the one run it fits is likely a long one. Before, the
// run is replayed as the file is read: a thread started for each of thousands of small files
// would cost more than spinning their runs.
constexpr Count kHitsBeforeReplayingAhead = Count{1} << 14;

void replay_ahead_if_long(FileReplay& replay)
{
    const RunSearch& search = replay.search;
    if (one_run_left(search) && search.runs.front().hits_taken >= kHitsBeforeReplayingAhead) {
        start_replay_ahead(replay.ahead, search.runs.front());
        replay.reading_ahead = true;
    }
}

// The search takes the run back where the reading stands, for what follows the intervals.
void stop_reading_ahead(FileReplay& replay)
{
    if (!replay.reading_ahead)
        return;
    replay.search.runs.front() = stop_replay_ahead(replay.ahead);
    replay.reading_ahead = false;
}

// A brief file's intervals are its run's up to `hits`, once the file names one run.
void give_brief_intervals(FileReplay& replay, Count hits)
{
    if (!one_run_left(replay.search))
        return;
    replay.intervals_replayed = true;
    replay.replayed_hits = hits;
}

// A brief file that several runs fit has no intervals of its own to give.
void give_brief_intervals_of_one_run(FileReplay& replay, Count hits)
{
    Count runs = runs_left(replay.search);
    if (runs <= 1 || hits == 0) {
        give_brief_intervals(replay, hits);
        return;
    }
    refuse(replay, formatted(encoded<"簡略表示が%lld通りの種に合い、はまりを決められません">, runs));
}

// The brief lines held, and the end where the file has come to it, followed by every run that
// fits the first line, each in one pass from its start; those that fit are kept, where the pass
// left them. A file that no run writes is refused at the line where the last run failed.
bool follow_held_brief_lines(FileReplay& replay, const BriefEnd& end, BriefPass& kept)
{
    std::vector<Replay> fitting;
    Count failed_line = -1;
    for (const Replay& run : replay.search.runs) {
        Replay replayed = start_replay(run.program, run.seed);
        BriefPass pass = follow_brief_run(replayed, replay.brief_lines, end);
        if (pass.fits) {
            fitting.push_back(replayed);
            kept = std::move(pass);
        } else if (failed_line != 0) {
            failed_line = pass.failed_line == 0 ? 0 : std::max(failed_line, pass.failed_line);
        }
    }
    replay.search.runs = std::move(fitting);
    replay.brief_lines.clear();
    if (replay.search.runs.empty()) {
        refuse_as_written_by_no_run(replay);
        replay.refusal_line = failed_line;
        return false;
    }
    return true;
}

// The run's end: its intervals are those of the one run that fits, counted by the pass.
void follow_brief_end(FileReplay& replay, const BriefEnd& end)
{
    BriefPass kept;
    if (!follow_held_brief_lines(replay, end, kept))
        return;
    give_brief_intervals_of_one_run(replay, end.hits);
    replay.replayed_counts = std::move(kept.counts);
    replay.replayed_lap = kept.whole_lap;
    replay.laps_past = kept.laps;
}

void follow_brief_totals(FileReplay& replay, const LogContents& contents)
{
    if (replay.search.started) {
        follow_brief_end(replay, {contents.summary_hits, contents.summary_spins,
                                  contents.summary_longest});
        return;
    }
    switch (follow_brief_totals(replay.search, contents.summary_spins, contents.summary_hits,
                                contents.summary_longest)) {
    case TotalsFit::fits:
        give_brief_intervals_of_one_run(replay, contents.summary_hits);
        break;
    case TotalsFit::no_run:
        refuse_as_written_by_no_run(replay);
        break;
    case TotalsFit::too_costly:
        refuse(replay, encoded<"大当り1000回未満の長い簡略表示は種を探せません"
                               "（-bなしで記録してください）">);
        break;
    }
}

}  // namespace

Count stated_spins(const LogContents& contents)
{
    return contents.summary_spins >= 0 ? contents.summary_spins : contents.final_spins;
}

// A file without intervals of its own, brief or not replayed, has no spins counted either.
FileRun unreplayed_run(const LogContents& contents, std::string name)
{
    FileRun run{.name = std::move(name)};
    run.hits = contents.intervals;
    run.last_hit_spins = contents.spins;
    run.spins_stated = contents.intervals > 0 && stated_spins(contents) >= 0;
    run.spins = run.spins_stated ? stated_spins(contents) : contents.spins;
    return run;
}

void follow_interval_further(FileReplay& replay, Count interval)
{
    if (replay.reading_ahead) {
        stop_reading_ahead(replay);
        refuse_interval(replay);
        return;
    }
    if (replay.failed)
        return;
    follow_earlier_starts(replay, interval);
    if (!follow_interval(replay.search, interval)) {
        refuse_interval(replay);
        return;
    }
    replay.one_run_shown = replay.one_run_shown ||
                           (one_run_left(replay.search) &&
                            replay.search.runs.front().hits_taken >= kHitsThatShowOneRun);
    if (replay.one_run_shown)
        replay.earlier_starts.clear();
    replay_ahead_if_long(replay);
}

bool take_back_refusal_of_interval(FileReplay& replay)
{
    if (!replay.refused_at_interval || !one_run_left(replay.search))
        return false;
    replay.failed = false;
    replay.refused_at_interval = false;
    replay.refusal.clear();
    return true;
}

void try_earlier_starts(FileReplay& next, const FileReplay& before)
{
    if (!one_run_left(before.search))
        return;
    const Replay& run = before.search.runs.front();
    Count most = std::min<Count>(kLinesTriedBack, run.hits_taken - kHitsThatShowOneRun);
    for (int lines = 1; lines <= most; ++lines) {
        FileReplay earlier;
        earlier.lines_back = lines;
        for (int back = lines - 1; back >= 0; --back)
            follow_interval(earlier, interval_taken(run, back));
        if (!earlier.failed)
            next.earlier_starts.push_back(std::move(earlier));
    }
}

int take_up_earlier_start(FileReplay& replay)
{
    std::vector<FileReplay> starts = std::move(replay.earlier_starts);
    replay.earlier_starts.clear();
    if (!replay.refused_at_interval || starts.empty())
        return 0;
    const int lines_before = replay.lines_back;
    FileReplay taken = std::move(starts.front());
    starts.erase(starts.begin());
    if (!taken.one_run_shown)
        taken.earlier_starts = std::move(starts);
    replay = std::move(taken);
    return replay.lines_back - lines_before;
}

std::vector<Count> take_back_intervals(FileReplay& replay, int hits)
{
    Replay& run = replay.search.runs.front();
    std::vector<Count> intervals;
    for (int back = hits - 1; back >= 0; --back)
        intervals.push_back(interval_taken(run, back));
    take_back_hits(run, hits);
    return intervals;
}

// The first line narrows the runs by the tables; every line waits for the run's end.
void follow_brief_line(FileReplay& replay, Count hits, Count spins, Count line)
{
    stop_reading_ahead(replay);
    replay.brief_hits = hits;
    if (replay.failed)
        return;
    if (!replay.search.started && !start_brief_search(replay.search, hits, spins))
        refuse_as_written_by_no_run(replay);
    else
        replay.brief_lines.push_back({hits, spins, line});
    // A file of any length, one that a run without end writes through a pipe, would pile its
    // lines up: so many are followed at once, in a pass of their own.
    BriefPass unused;
    if (replay.brief_lines.size() >= replay.most_held_brief_lines)
        follow_held_brief_lines(replay, {.hits = hits}, unused);
}

void follow_run_end(FileReplay& replay, Count spins)
{
    stop_reading_ahead(replay);
    if (!replay.failed && !follow_run_end(replay.search, spins))
        refuse_as_written_by_no_run(replay);
}

// A run without intervals is sought by its totals: a brief one, with brief lines or of the totals
// alone, or a run without a hit.
void follow_totals(FileReplay& replay, const LogContents& contents)
{
    stop_reading_ahead(replay);
    replay.totals_followed = true;
    bool brief = contents.layout == Layout::brief || contents.intervals == 0;
    if (!replay.failed && brief)
        follow_brief_totals(replay, contents);
}

void follow_file_end(FileReplay& replay, const LogContents& contents)
{
    stop_reading_ahead(replay);
    if (!replay.failed)
        follow_search_end(replay.search);
    if (!replay.failed && contents.layout == Layout::brief && !replay.totals_followed)
        follow_brief_end(replay, {.hits = replay.brief_hits});
}

// What the lines show of the run's command. A brief run always ends with its totals.
RunShown shown_of_run(const FileReplay& replay, const LogContents& contents)
{
    RunShown shown;
    shown.layout = contents.layout;
    shown.totals = replay.totals_followed;
    shown.whole = contents.totals_begun == shown.totals &&
                  (contents.layout != Layout::brief || shown.totals);
    return shown;
}

FileRun describe_run(const FileReplay& replay, const LogContents& contents, std::string name)
{
    FileRun run = unreplayed_run(contents, std::move(name));
    run.replayed = !replay.failed;
    if (!run.replayed)
        return run;
    run.runs = runs_left(replay.search);
    for (Program program : kPrograms)
        run.runs_of_program[program_index(program)] = runs_left_of(replay.search, program);
    run.intervals_replayed = replay.intervals_replayed;
    if (replay.search.runs.size() != 1 || run.runs != 1)
        return run;
    const Replay& found = replay.search.runs.front();
    run.program = found.program;
    run.seed = found.seed;
    // The replay's own hits: a plain list's lines may go on into the next run, which it refused.
    run.hits = replay.intervals_replayed ? replay.replayed_hits : found.hits_taken;
    // The run stands as many laps before its end as the pass of a brief file skipped.
    const Count skipped = replay.laps_past * kLapTables[program_index(found.program)].spins;
    run.last_hit_spins = found.spins + skipped;
    run.spins_stated = stated_spins(contents) >= 0;
    run.spins = run.spins_stated ? stated_spins(contents) : run.last_hit_spins;
    run.outputs = outputs_to_state(found, state_after_spins(found, run.spins - skipped), run.spins);
    run.shown = shown_of_run(replay, contents);
    return run;
}
