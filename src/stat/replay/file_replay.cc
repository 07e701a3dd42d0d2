#include "stat/replay/file_replay.h"

#include <cstdio>

#include "common/text_encoding.h"

namespace {

void refuse(ReplayCheck& replay, const char* reason)
{
    replay.failed = true;
    replay.refusal = reason;
}

void refuse_as_written_by_no_run(ReplayCheck& replay)
{
    refuse(replay, encoded<"drawoneにもdrawtwoにもここまでを書く種がありません"
                           "（別の版の記録なら--no-replay）">);
}

// A file that has taken this many hits of the one run it fits is likely a long one.
constexpr Count kHitsBeforeReplayingAhead = 1024;

void replay_ahead_if_long(ReplayCheck& replay)
{
    const RunSearch& search = replay.search;
    if (search.runs.size() == 1 && runs_left(search) == 1 &&
        search.runs.front().hits_taken >= kHitsBeforeReplayingAhead) {
        start_replay_ahead(replay.ahead, search.runs.front());
        replay.reading_ahead = true;
    }
}

// The search takes the run back where the reading stands, for what follows the intervals.
void stop_reading_ahead(ReplayCheck& replay)
{
    if (!replay.reading_ahead)
        return;
    replay.search.runs.front() = stop_replay_ahead(replay.ahead);
    replay.reading_ahead = false;
}

// A brief file's intervals are its run's, replayed up to `hits`, once the file names one run.
void supply_brief_intervals(ReplayCheck& replay, Count hits)
{
    const RunSearch& search = replay.search;
    if (search.runs.size() != 1 || runs_left(search) != 1)
        return;
    Replay run = start_replay(search.runs.front().program, search.runs.front().seed);
    while (run.hits_taken < hits)
        add_interval(*replay.counts, take_interval(run));
    replay.intervals_replayed = true;
}

// A brief file that several runs fit has no intervals of its own to give.
void supply_brief_intervals_of_one_run(ReplayCheck& replay, Count hits)
{
    Count runs = runs_left(replay.search);
    if (runs <= 1 || hits == 0) {
        supply_brief_intervals(replay, hits);
        return;
    }
    char reason[256];
    std::snprintf(reason, sizeof reason,
                  encoded<"簡略表示が%lld通りの種に合い、はまりを決められません">, runs);
    refuse(replay, reason);
}

void follow_brief_totals(ReplayCheck& replay, const LogContents& contents)
{
    switch (follow_brief_totals(replay.search, contents.summary_spins, contents.summary_hits,
                                contents.summary_longest)) {
    case TotalsFit::fits:
        supply_brief_intervals_of_one_run(replay, contents.summary_hits);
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

ReplayCheck::ReplayCheck(IntervalCounts& counts_given) : counts(&counts_given)
{
    gives_brief_intervals = true;
}

void ReplayCheck::follow_interval(Count interval)
{
    if (reading_ahead) {
        if (next_interval_is(ahead, interval))
            return;
        stop_reading_ahead(*this);
        search.runs.clear();
        refuse_as_written_by_no_run(*this);
        return;
    }
    if (failed)
        return;
    if (::follow_interval(search, interval))
        replay_ahead_if_long(*this);
    else
        refuse_as_written_by_no_run(*this);
}

void ReplayCheck::follow_brief_line(Count hits, Count spins)
{
    stop_reading_ahead(*this);
    if (!failed && !::follow_brief_line(search, hits, spins))
        refuse_as_written_by_no_run(*this);
    brief_hits = hits;
}

void ReplayCheck::follow_run_end(Count spins)
{
    stop_reading_ahead(*this);
    if (!failed && !::follow_run_end(search, spins))
        refuse_as_written_by_no_run(*this);
}

// A file without intervals is a brief one, with brief lines or of the totals alone.
void ReplayCheck::follow_totals(const LogContents& contents)
{
    stop_reading_ahead(*this);
    totals_followed = true;
    bool brief = contents.layout == Layout::brief || contents.layout == Layout::none;
    if (!failed && brief)
        follow_brief_totals(*this, contents);
}

void ReplayCheck::follow_file_end(const LogContents& contents)
{
    stop_reading_ahead(*this);
    if (!failed && contents.layout == Layout::brief && !totals_followed)
        supply_brief_intervals_of_one_run(*this, brief_hits);
}

namespace {

// The run's end: the totals' spins, or the padded last row's, or else its last hit.
Count run_end_spins(const Replay& run, const LogContents& contents)
{
    if (contents.summary_spins >= 0)
        return contents.summary_spins;
    return contents.final_spins >= 0 ? contents.final_spins : run.spins;
}

}  // namespace

FileRun describe_run(const ReplayCheck& replay, const LogContents& contents)
{
    FileRun run;
    run.name = contents.name;
    run.replayed = !replay.failed;
    if (!run.replayed)
        return run;
    run.runs = runs_left(replay.search);
    run.intervals_replayed = replay.intervals_replayed;
    if (replay.search.runs.size() != 1 || run.runs != 1)
        return run;
    const Replay& found = replay.search.runs.front();
    run.program = found.program;
    run.seed = found.seed;
    run.outputs = outputs_of_run(found, run_end_spins(found, contents));
    return run;
}
