#include "stat/pool/run_pool.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "stat/replay/replay.h"

namespace {

bool same_run(const FileRun& one, const FileRun& other)
{
    return one.program == other.program && one.seed == other.seed;
}

// Files of the same run of the same program from the same seed hold the same hits from its
// start, so the one that goes furthest holds all the others': they are noted as its run. The
// files are grouped by their run with a sort, each group's furthest first, the earliest of those
// that go as far; by file, the name of the one that holds its run further, or none.
std::vector<std::string> copies_of_runs(const std::vector<ReadFile>& files)
{
    std::vector<std::size_t> named;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (names_one_run(files[i].run))
            named.push_back(i);
    std::sort(named.begin(), named.end(), [&](std::size_t one, std::size_t other) {
        const FileRun& a = files[one].run;
        const FileRun& b = files[other].run;
        if (!same_run(a, b))
            return std::pair(program_index(a.program), a.seed) <
                   std::pair(program_index(b.program), b.seed);
        return a.spins != b.spins ? a.spins > b.spins : one < other;
    });
    std::vector<std::string> same_as(files.size());
    for (std::size_t first = 0, end = 0; first < named.size(); first = end) {
        const FileRun& furthest = files[named[first]].run;
        for (end = first + 1; end < named.size() && same_run(files[named[end]].run, furthest); ++end)
            same_as[named[end]] = furthest.name;
    }
    return same_as;
}

// The windows, by their index, whose start lies in `window`'s hits, found among the starts in
// the lap's order by binary search; where the window comes round past the lap's end, among the
// first ones too.
template <class Take>
void windows_starting_in(const LapWindow& window, Program program,
                         const std::vector<std::pair<Count, std::size_t>>& starts, Take take)
{
    auto take_from = [&](Count from, Count to) {
        auto first = std::lower_bound(starts.begin(), starts.end(), std::pair(from, std::size_t{0}));
        for (auto at = first; at != starts.end() && at->first < to; ++at)
            take(at->second);
    };
    take_from(window.start_hits, std::min(window.end_hits, lap_hits(program)));
    if (window.end_hits > lap_hits(program))
        take_from(0, window.end_hits - lap_hits(program));
}

// What each file's window shares with the windows of the files before it. Two windows share hits
// only where one begins within the other, so each window is held against those that begin within
// it alone: a sweep over the windows in the lap's order, the pairs it finds each counted once.
void note_shared(const std::vector<ReadFile>& files, const std::vector<LapWindow>& windows,
                 Program program, std::vector<RunNote>& notes)
{
    std::vector<std::pair<Count, std::size_t>> starts;
    for (std::size_t i = 0; i < windows.size(); ++i)
        starts.push_back({windows[i].start_hits, i});
    std::sort(starts.begin(), starts.end());
    // Each pair as (the later window, the earlier), by the order of their files.
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows_starting_in(windows[i], program, starts, [&](std::size_t j) {
            if (j != i)
                pairs.push_back(windows[i].file > windows[j].file ? std::pair(i, j) : std::pair(j, i));
        });
    std::sort(pairs.begin(), pairs.end(), [&](const auto& one, const auto& other) {
        return std::pair(windows[one.first].file, windows[one.second].file) <
               std::pair(windows[other.first].file, windows[other.second].file);
    });
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (const auto& [later, earlier] : pairs) {
        Count shared = shared_hits(windows[later], windows[earlier], program);
        if (shared > 0)
            notes[windows[later].file].shared.push_back({files[windows[earlier].file].run.name, shared});
    }
}

bool add_spins(Count& total, Count spins)
{
    return !__builtin_add_overflow(total, spins, &total);
}

// The window's run replayed from its seed, each hit in `kept` counted.
bool add_replayed_hits(const LapWindow& window, Program program,
                       const std::vector<HitStretch>& kept, IntervalCounts& counts)
{
    Replay run = start_replay(program, window.seed);
    bool fits = true;
    Count hit = window.start_hits;  // of the lap, that the run takes next
    for (const HitStretch& stretch : kept) {
        for (; hit < stretch.from; ++hit)
            take_interval(run);
        for (; hit < stretch.to; ++hit)
            fits = add_interval(counts, take_interval(run)) && fits;
    }
    return fits;
}

}  // namespace

bool names_one_run(const FileRun& run)
{
    return run.replayed && run.runs == 1;
}

bool holds_no_results(const FileRun& run)
{
    return run.replayed && run.runs == 0;
}

bool add_window_hits(const LapWindow& window, Program program, const std::vector<ReadFile>& files,
                     const std::vector<HitStretch>& kept, IntervalCounts& counts)
{
    const HitStretch run = run_hits_of(window, program);
    bool all_kept = kept.size() == 1 && kept.front().from == run.from && kept.front().to == run.to;
    if (all_kept && covers_lap(window, program))
        return add_counts(counts, lap_counts(program));
    if (all_kept && window.windows == 1)
        return add_counts(counts, files[window.file].counts);
    return add_replayed_hits(window, program, kept, counts);
}

bool pool_runs(std::vector<ReadFile> files, Pool& pool)
{
    const std::vector<std::string> same_as = copies_of_runs(files);
    std::vector<LapWindow> windows[kProgramCount];
    bool fits = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ReadFile& file = files[i];
        RunNote& note = pool.notes.emplace_back(RunNote{file.run, same_as[i], file.run.hits, {}, false});
        if (holds_no_results(file.run))
            continue;
        if (!names_one_run(file.run)) {
            pool.runs_named = false;
            Count after_last_hit = file.run.spins - file.run.last_hit_spins;
            fits = add_spins(pool.spins, file.counts.spins) &&
                   add_spins(pool.spins, after_last_hit) &&
                   add_counts(pool.counts, std::move(files[i].counts)) && fits;
        } else if (note.same_as.empty()) {
            LapWindow window = lap_window(file.run, i);
            note.longer_than_cycle = covers_lap(window, file.run.program);
            windows[program_index(file.run.program)].push_back(window);
        }
    }
    for (Program program : kPrograms) {
        std::vector<LapWindow>& merged = pool.merged[program_index(program)];
        note_shared(files, windows[program_index(program)], program, pool.notes);
        merged = merge_windows(std::move(windows[program_index(program)]), program);
        for (const LapWindow& window : merged)
            fits = add_window_hits(window, program, files, {run_hits_of(window, program)},
                                   pool.counts) &&
                   add_spins(pool.spins, window.end_spins - window.start_spins) && fits;
    }
    settle_counts(pool.counts);
    pool.files = std::move(files);
    return fits;
}
