#include "stat/pool/run_pool.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "stat/replay/cycle.h"

namespace {

constexpr Count kEveryHit = std::numeric_limits<Count>::max();

bool same_run(const FileRun& one, const FileRun& other)
{
    return names_one_run(one) && names_one_run(other) && one.program == other.program &&
           one.seed == other.seed;
}

// Files of the same run of the same program from the same seed hold the same hits from its
// start, so the one that goes furthest holds all the others': they are noted as its run.
std::string furthest_copy(const std::vector<ReadFile>& files, std::size_t i)
{
    std::size_t furthest = i;
    for (std::size_t j = 0; j < files.size(); ++j)
        if (same_run(files[j].run, files[i].run) &&
            files[j].counts.intervals > files[furthest].counts.intervals)
            furthest = j;
    for (std::size_t j = 0; j < i && furthest == i; ++j)
        if (same_run(files[j].run, files[i].run) &&
            files[j].counts.intervals == files[i].counts.intervals)
            furthest = j;
    return furthest == i ? "" : files[furthest].run.name;
}

RunWindow window_of(const FileRun& run)
{
    return {run.program, run.seed, run.outputs};
}

std::uint64_t start_of(const RunWindow& window)
{
    return cycle_position(window.seed);
}

std::uint64_t first_lap_of(const RunWindow& window)
{
    return std::min(window.outputs, kCycleLength);
}

// The hits of the run whose last output lies before `offset` outputs from its start, up to
// `most`, each handed to `take` with its interval. A batch of the replay is placed on the cycle by
// the state at its end, so only the batch that reaches `offset` is placed hit by hit.
template <class Take>
Count take_hits_before(const RunWindow& window, std::uint64_t offset, Count most, Take take)
{
    Replay run = start_replay(window.program, window.seed);
    while (run.hits_taken < most) {
        spins_at_next_hit(run);
        Count spins_at_batch_end = run.spins_before_batch + run.batch.spins;
        bool batch_before = outputs_to_state(run, run.source.state, spins_at_batch_end) <= offset;
        while (run.next_hit < run.batch.hits && run.hits_taken < most) {
            Count interval = take_interval(run);
            if (!batch_before && outputs_of_run(run, run.spins) > offset)
                return run.hits_taken - 1;
            take(interval);
        }
    }
    return run.hits_taken;
}

Count hits_before(const RunWindow& window, std::uint64_t offset, Count most)
{
    return take_hits_before(window, offset, most, [](Count) {});
}

// The outputs of the run's first lap, as offsets from its start, that lie in `other`'s window:
// from where `other` starts, and where its window comes round past the end of the cycle, from
// the run's own start.
struct Stretch {
    std::uint64_t from;
    std::uint64_t to;
};

std::vector<Stretch> stretches_in(const RunWindow& run, const RunWindow& other)
{
    std::uint64_t first_lap = first_lap_of(run);
    std::uint64_t at = cycle_distance(start_of(run), start_of(other));
    std::uint64_t end = at + first_lap_of(other);
    std::vector<Stretch> stretches;
    if (end > kCycleLength)
        stretches.push_back({0, std::min(end - kCycleLength, first_lap)});
    if (at < first_lap)
        stretches.push_back({at, std::min(end, first_lap)});
    return stretches;
}

// The arcs of the cycle that one program's windows cover, each the run of the seed where it
// starts, as long as the windows it merges reach.
struct Arc {
    RunWindow run;
    std::vector<std::size_t> files;
};

std::uint64_t arc_end(const Arc& arc)
{
    return start_of(arc.run) + arc.run.outputs;
}

void merge_into(Arc& arc, const Arc& later, std::uint64_t later_start)
{
    arc.run.outputs = std::max(arc_end(arc), later_start + later.run.outputs) - start_of(arc.run);
    arc.files.insert(arc.files.end(), later.files.begin(), later.files.end());
}

std::vector<Arc> merge_windows(const std::vector<ReadFile>& files, std::vector<std::size_t> runs)
{
    std::sort(runs.begin(), runs.end(), [&](std::size_t one, std::size_t other) {
        return start_of(window_of(files[one].run)) < start_of(window_of(files[other].run));
    });
    std::vector<Arc> arcs;
    for (std::size_t i : runs) {
        RunWindow window = window_of(files[i].run);
        Arc arc{{window.program, window.seed, first_lap_of(window)}, {i}};
        if (!arcs.empty() && start_of(window) <= arc_end(arcs.back()))
            merge_into(arcs.back(), arc, start_of(window));
        else
            arcs.push_back(arc);
    }
    // The cycle closes: the last arc may come round to the first ones.
    while (arcs.size() > 1 && start_of(arcs.front().run) + kCycleLength <= arc_end(arcs.back())) {
        merge_into(arcs.back(), arcs.front(), start_of(arcs.front().run) + kCycleLength);
        arcs.erase(arcs.begin());
    }
    for (Arc& arc : arcs)
        arc.run.outputs = std::min(arc.run.outputs, kCycleLength);
    return arcs;
}

// An arc of one run within one lap is that file's intervals; any other is replayed.
bool add_arc(const Arc& arc, const std::vector<ReadFile>& files, IntervalCounts& pooled)
{
    const ReadFile& first = files[arc.files.front()];
    if (arc.files.size() == 1 && first.run.outputs <= kCycleLength)
        return add_counts(pooled, first.counts);
    IntervalCounts counts;
    bool fits = true;
    take_hits_before(arc.run, arc.run.outputs, kEveryHit,
                     [&](Count interval) { fits = fits && add_interval(counts, interval); });
    return fits && add_counts(pooled, counts);
}

// What the file's run shares with the runs of the files before it and with its own second lap.
void note_shared(const std::vector<ReadFile>& files, std::size_t i, RunNote& note)
{
    const FileRun& run = files[i].run;
    RunWindow window = window_of(run);
    Count hits = files[i].counts.intervals;
    for (std::size_t j = 0; j < i; ++j) {
        const FileRun& other = files[j].run;
        if (!names_one_run(other) || other.program != run.program || same_run(other, run) ||
            !furthest_copy(files, j).empty())
            continue;
        Count shared = shared_hits(window, hits, window_of(other));
        if (shared > 0)
            note.shared.push_back({other.name, shared});
    }
    if (run.outputs > kCycleLength)
        note.longer_than_cycle = true;
}

}  // namespace

namespace {

// A copy's run is held further by the file it names, whose own end counts.
bool shares_hits_with_another(const std::vector<RunNote>& notes, const RunNote& note)
{
    if (!note.same_as.empty() || !note.shared.empty() || note.longer_than_cycle)
        return true;
    for (const RunNote& other : notes) {
        for (const SharedHits& shared : other.shared)
            if (shared.with == note.run.name)
                return true;
    }
    return false;
}

}  // namespace

Count spins_after_last_hits(const std::vector<RunNote>& notes)
{
    Count spins = 0;
    for (const RunNote& note : notes)
        if (names_one_run(note.run) && !shares_hits_with_another(notes, note))
            spins += note.run.spins - note.run.shown.spins_at_last_hit;
    return spins;
}

bool names_one_run(const FileRun& run)
{
    return run.replayed && run.runs == 1;
}

Count shared_hits(const RunWindow& run, Count most, const RunWindow& other)
{
    Count shared = 0;
    for (const Stretch& stretch : stretches_in(run, other))
        shared += hits_before(run, stretch.to, most) - hits_before(run, stretch.from, most);
    return shared;
}

bool pool_runs(const std::vector<ReadFile>& files, IntervalCounts& pooled,
               std::vector<RunNote>& notes)
{
    bool fits = true;
    std::vector<std::size_t> runs_of[kProgramCount];
    for (std::size_t i = 0; i < files.size(); ++i) {
        RunNote note{files[i].run, furthest_copy(files, i), files[i].counts.intervals, {}, false};
        if (!names_one_run(files[i].run))
            fits = add_counts(pooled, files[i].counts) && fits;
        else if (note.same_as.empty()) {
            runs_of[program_index(files[i].run.program)].push_back(i);
            note_shared(files, i, note);
        }
        notes.push_back(note);
    }
    for (const std::vector<std::size_t>& runs : runs_of)
        for (const Arc& arc : merge_windows(files, runs))
            fits = add_arc(arc, files, pooled) && fits;
    return fits;
}
