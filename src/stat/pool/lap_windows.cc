/*
 * Places runs on the closed lap of their program and works out by arithmetic what they cover and
 * share. A run becomes a window with its start and end in both spins and hits; spins decide order,
 * overlap and whether the lap is covered, while hits are what is counted. Windows may end past the
 * lap's end, so comparisons shift by a lap or split there. merge_windows has to come before
 * lap_stretches, whose sorted, separate stretches are what common_hits and hits_outside rely on.
 */
#include "stat/pool/lap_windows.h"

#include <algorithm>

#include "stat/replay/cycle_tables.h"

namespace {

const LapTable& lap_of(Program program)
{
    return kLapTables[program_index(program)];
}

// A window of a later lap, counted a lap further on.
LapWindow a_lap_later(LapWindow window, Program program)
{
    window.start_spins += lap_spins(program);
    window.end_spins += lap_spins(program);
    window.start_hits += lap_hits(program);
    window.end_hits += lap_hits(program);
    return window;
}

// `later` must not start before `merged`, whose start, seed and file are kept. One that lies
// wholly inside adds only to the number of windows.
void merge_into(LapWindow& merged, const LapWindow& later)
{
    if (later.end_spins > merged.end_spins) {
        merged.end_spins = later.end_spins;
        merged.end_hits = later.end_hits;
    }
    merged.windows += later.windows;
}

void cut_to_lap(LapWindow& window, Program program)
{
    if (!covers_lap(window, program))
        return;
    window.end_spins = window.start_spins + lap_spins(program);
    window.end_hits = window.start_hits + lap_hits(program);
}

// The stretches of [from, to), a stretch of lap hits from 0 to the lap's hits, that lie outside
// `others`, appended to `outside` a distance `base` further on.
void add_gaps(Count from, Count to, const std::vector<HitStretch>& others, Count base,
              std::vector<HitStretch>& outside)
{
    // The first stretch that ends beyond `from`. The search by end works because stretches that
    // are sorted and do not overlap have rising ends too.
    auto other = std::upper_bound(others.begin(), others.end(), from,
                                  [](Count at, const HitStretch& stretch) { return at < stretch.to; });
    // `from` moves past each stretch met. For [10, 50) against [0, 15) and [20, 30) with base 100,
    // the gaps are [115, 120) and, after the loop, [130, 150).
    for (; from < to && other != others.end() && other->from < to; ++other) {
        if (other->from > from)
            outside.push_back({base + from, base + other->from});
        from = std::max(from, other->to);
    }
    if (from < to)
        outside.push_back({base + from, base + to});
}

}  // namespace

Count lap_spins(Program program)
{
    return lap_of(program).spins;
}

Count lap_hits(Program program)
{
    return lap_of(program).hits;
}

IntervalCounts lap_counts(Program program)
{
    const LapTable& tabled = lap_of(program);
    // The table is indexed by length from 0 to the longest, hence one entry more than the longest.
    return counts_of_lengths(tabled.counts, static_cast<std::size_t>(tabled.longest) + 1);
}

LapWindow lap_window(const FileRun& run, std::size_t file)
{
    const SeedPlace& place = kSeedPlaces[program_index(run.program)][run.seed];
    LapWindow window;
    window.seed = run.seed;
    window.start_spins = place.spins;
    // The end may pass the lap's: in a lap of 1000 spins, a run of 300 from 900 ends at 1200,
    // while one of 2500 is cut to end at 1900.
    window.end_spins = place.spins + run.spins;
    window.start_hits = place.hits;
    window.end_hits = place.hits + run.hits;
    window.file = file;
    cut_to_lap(window, run.program);
    return window;
}

bool covers_lap(const LapWindow& window, Program program)
{
    return window.end_spins - window.start_spins >= lap_spins(program);
}

std::vector<LapWindow> merge_windows(std::vector<LapWindow> windows, Program program)
{
    // The sort is stable, so of windows with the same start the first given lends its seed and
    // file to the merged one.
    std::stable_sort(windows.begin(), windows.end(), [](const LapWindow& one, const LapWindow& other) {
        return one.start_spins < other.start_spins;
    });
    std::vector<LapWindow> merged;
    for (const LapWindow& window : windows) {
        if (!merged.empty() && window.start_spins <= merged.back().end_spins)
            merge_into(merged.back(), window);
        else
            merged.push_back(window);
    }
    // The lap closes: the last window may come round to the first ones.
    std::size_t first = 0;
    // In a lap of 1000 spins, [900, 1350) reaches 1100 and so takes in [100, 200), then reaches
    // 1300 and takes in [300, 400), ending at 1400. Those taken in are only passed over by `first`
    // here and erased together afterwards.
    while (merged.size() - first > 1 &&
           merged.back().end_spins >= merged[first].start_spins + lap_spins(program))
        merge_into(merged.back(), a_lap_later(merged[first++], program));
    merged.erase(merged.begin(), merged.begin() + static_cast<std::ptrdiff_t>(first));
    // Merging can stretch a window beyond a lap, as [0, 600) and [500, 1100) do in a lap of 1000.
    for (LapWindow& window : merged)
        cut_to_lap(window, program);
    return merged;
}

// Each window holds a lap's hits at most, so that a hit of one lies in the other as counted in
// the same lap, the one before or the one after.
Count shared_hits(const LapWindow& one, const LapWindow& other, Program program)
{
    Count shared = 0;
    // With 100 hits to the lap, [90, 120) and [5, 30) share nothing unshifted, but a lap further
    // on the second is [105, 130) and they share 15. Windows that lie apart give a negative
    // difference, counted as 0.
    for (Count shift : {-lap_hits(program), Count{0}, lap_hits(program)})
        shared += std::max(Count{0}, std::min(one.end_hits, other.end_hits + shift) -
                                         std::max(one.start_hits, other.start_hits + shift));
    return shared;
}

std::vector<HitStretch> lap_stretches(const std::vector<LapWindow>& merged, Program program)
{
    const Count hits = lap_hits(program);
    std::vector<HitStretch> stretches;
    for (const LapWindow& window : merged) {
        // A window can hold spins without a hit; it has no place among the hits and is left out.
        if (window.end_hits <= hits) {
            if (window.start_hits < window.end_hits)
                stretches.push_back({window.start_hits, window.end_hits});
            continue;
        }
        // Split where the lap closes: with 100 hits, [90, 120) becomes [90, 100) and [0, 20).
        stretches.push_back({window.start_hits, hits});
        stretches.push_back({0, window.end_hits - hits});
    }
    // The piece split off from 0 on was appended last, though it belongs at the front.
    std::sort(stretches.begin(), stretches.end(),
              [](const HitStretch& one, const HitStretch& other) { return one.from < other.from; });
    return stretches;
}

Count common_hits(const std::vector<HitStretch>& one, const std::vector<HitStretch>& other)
{
    Count common = 0;
    auto a = one.begin();
    auto b = other.begin();
    // The stretch that ends first can meet nothing further in the other set, so that side moves
    // on. [0, 10) and [20, 30) against [5, 25) give 5 and 5.
    while (a != one.end() && b != other.end()) {
        common += std::max(Count{0}, std::min(a->to, b->to) - std::max(a->from, b->from));
        if (a->to < b->to)
            ++a;
        else
            ++b;
    }
    return common;
}

HitStretch run_hits_of(const LapWindow& window, Program program)
{
    // With 100 hits to the lap and a start of 40, this is [41, 141): hit 140 is hit 40 met again a
    // lap later, now with its whole interval inside the run.
    if (covers_lap(window, program))
        return {window.start_hits + 1, window.start_hits + 1 + lap_hits(program)};
    return {window.start_hits, window.end_hits};
}

std::vector<HitStretch> hits_outside(const LapWindow& window, Program program,
                                     const std::vector<HitStretch>& others)
{
    const Count hits = lap_hits(program);
    const HitStretch run = run_hits_of(window, program);
    std::vector<HitStretch> outside;
    // `others` lies within one lap, so the run is taken lap by lap: [41, 141) is looked up as [41,
    // 100) with base 0 and [0, 41) with base 100. A gap that crosses the lap's end therefore comes
    // out as two stretches.
    for (Count base = run.from / hits * hits; base < run.to; base += hits)
        add_gaps(std::max(run.from, base) - base, std::min(run.to, base + hits) - base, others, base,
                 outside);
    return outside;
}
