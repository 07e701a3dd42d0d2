#include "stat/replay/run_search.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/results_layout.h"
#include "stat/replay/cycle.h"
#include "stat/replay/cycle_tables.h"

namespace {

// Keeps the runs for which `fits` holds, in their order.
template <class Fits>
bool keep_runs_that(RunSearch& search, Fits fits)
{
    std::erase_if(search.runs, [&](Replay& run) { return !fits(run); });
    return !search.runs.empty();
}

// Every seed of both programs whose tabled figure is `value`, replayed from its start.
void start_runs_with(RunSearch& search, const std::uint32_t (&table)[kProgramCount][kSeedCount],
                     Count value)
{
    search.started = true;
    for (Program program : kPrograms)
        for (int seed = 0; seed < kSeedCount; ++seed)
            if (table[program_index(program)][seed] == value)
                search.runs.push_back(start_replay(program, static_cast<Seed>(seed)));
}

// The tabled runs that begin with the interval `first`, and with `second` after it where that is
// not 0.
std::pair<const std::uint32_t*, const std::uint32_t*> runs_beginning_with(Count first, Count second)
{
    auto intervals = [](std::uint32_t run) {
        int program = program_index(tabled_program(run));
        return std::pair(Count{kFirstIntervals[program][tabled_seed(run)]},
                         Count{kSecondIntervals[program][tabled_seed(run)]});
    };
    auto before = [&](std::uint32_t run, Count) {
        auto [run_first, run_second] = intervals(run);
        return run_first < first || (second > 0 && run_first == first && run_second < second);
    };
    auto after = [&](Count, std::uint32_t run) {
        auto [run_first, run_second] = intervals(run);
        return run_first > first || (second > 0 && run_first == first && run_second > second);
    };
    const std::uint32_t* runs = kRunsByFirstIntervals;
    const std::uint32_t* end = runs + kProgramCount * kSeedCount;
    return {std::lower_bound(runs, end, Count{0}, before), std::upper_bound(runs, end, Count{0}, after)};
}

// The runs counted in the tables, replayed to the intervals the file has given, one or two.
void replay_tabled_runs(RunSearch& search, Count second)
{
    auto [first, end] = runs_beginning_with(search.first_interval, second);
    for (const std::uint32_t* run = first; run != end; ++run) {
        Replay replay = start_replay(tabled_program(*run), tabled_seed(*run));
        take_interval(replay);
        if (second > 0)
            take_interval(replay);
        search.runs.push_back(replay);
    }
    search.first_interval = 0;
}

bool ends_at(Replay& run, Count spins)
{
    return spins >= run.spins && spins < spins_at_next_hit(run);
}

bool ends_with_totals(Replay& run, Count spins, Count hits, Count longest)
{
    while (run.hits_taken < hits && run.spins <= spins)
        take_interval(run);
    return run.hits_taken == hits && ends_at(run, spins) && run.longest == longest;
}

}  // namespace

// A run without a brief line: every seed's first hits are tabled, so a run without a hit is
// counted from them; one with hits is replayed from every seed whose first hit it may hold, one
// seed at a time, keeping those that fit.
TotalsFit follow_brief_totals(RunSearch& search, Count spins, Count hits, Count longest)
{
    search.started = true;
    auto may_be = [&](Program program, int seed) {
        Count first = kFirstIntervals[program_index(program)][seed];
        return hits == 0 ? first > spins : first <= std::min(spins, longest);
    };
    std::array<Count, kProgramCount> runs_of{};
    for (Program program : kPrograms)
        for (int seed = 0; seed < kSeedCount; ++seed)
            runs_of[program_index(program)] += may_be(program, seed);
    Count runs = 0;
    for (Count runs_of_program : runs_of)
        runs += runs_of_program;
    // Runs without a hit are only counted, unless one alone fits: that one is the file's run,
    // named as any other, with the command that writes it again.
    if (hits == 0 && runs != 1) {
        search.runs_without_hits = runs_of;
        return runs > 0 ? TotalsFit::fits : TotalsFit::no_run;
    }
    if (runs * spins > kMostSpinsSoughtWithoutBriefLine)
        return TotalsFit::too_costly;
    for (Program program : kPrograms)
        for (int seed = 0; seed < kSeedCount; ++seed) {
            if (!may_be(program, seed))
                continue;
            Replay run = start_replay(program, static_cast<Seed>(seed));
            if (ends_with_totals(run, spins, hits, longest))
                search.runs.push_back(run);
        }
    return search.runs.empty() ? TotalsFit::no_run : TotalsFit::fits;
}

bool follow_interval(RunSearch& search, Count interval)
{
    // Past its first lines a file is one run, and this is where the time of a long one goes.
    if (search.runs.size() == 1 && search.started)
        return take_interval_if(search.runs.front(), interval);
    if (!search.started) {
        search.started = true;
        search.first_interval = interval;
        return runs_left(search) > 0;
    }
    if (search.first_interval > 0) {
        replay_tabled_runs(search, interval);
        return !search.runs.empty();
    }
    return keep_runs_that(search, [&](Replay& run) { return take_interval(run) == interval; });
}

void follow_search_end(RunSearch& search)
{
    if (search.first_interval > 0)
        replay_tabled_runs(search, 0);
}

bool start_brief_search(RunSearch& search, Count hits, Count spins)
{
    if (hits == kHitsPerBriefLine)
        start_runs_with(search, kSpinsAtThousandthHit, spins);
    return !search.runs.empty();
}

bool follow_run_end(RunSearch& search, Count spins)
{
    follow_search_end(search);
    return keep_runs_that(search, [&](Replay& run) { return ends_at(run, spins); });
}

Count runs_left_of(const RunSearch& search, Program program)
{
    auto of_program = [&](Program run_program) { return run_program == program; };
    if (search.first_interval > 0) {
        auto [first, end] = runs_beginning_with(search.first_interval, 0);
        return std::count_if(first, end,
                             [&](std::uint32_t run) { return of_program(tabled_program(run)); });
    }
    Count replayed = std::count_if(search.runs.begin(), search.runs.end(),
                                   [&](const Replay& run) { return of_program(run.program); });
    return replayed + search.runs_without_hits[program_index(program)];
}

Count runs_left(const RunSearch& search)
{
    Count runs = 0;
    for (Program program : kPrograms)
        runs += runs_left_of(search, program);
    return runs;
}

std::uint64_t outputs_to_state(const Replay& run, std::uint32_t state, Count spins)
{
    std::uint64_t start = cycle_position(run.seed);
    std::uint64_t within_lap = cycle_distance(start, cycle_position(state));
    // The laps from the spins, which the lap's own spins tell to well within half a lap.
    const LapTable& lap = kLapTables[program_index(run.program)];
    double outputs = static_cast<double>(spins) / static_cast<double>(lap.spins) *
                     static_cast<double>(kCycleLength);
    double laps = std::round((outputs - static_cast<double>(within_lap)) /
                             static_cast<double>(kCycleLength));
    return within_lap + static_cast<std::uint64_t>(std::max(0.0, laps)) * kCycleLength;
}
