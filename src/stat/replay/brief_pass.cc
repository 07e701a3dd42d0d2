/*
 * Checks a run against its held brief lines and its totals by replaying one lap at most. Each line
 * is folded back to a place on the first lap and the places are sorted, so that a single forward
 * replay meets them all; the end is folded the same way and judged last.
 */
#include "stat/replay/brief_pass.h"

#include <algorithm>

#include "stat/replay/cycle_tables.h"

namespace {

// The spins a line gives for the place of the first lap where its hit falls.
struct Wanted {
    Count place;
    Count spins;
    Count line;
    bool first_lap;
};

// The whole laps before a hit's place on the first lap.
Count laps_before(Count hits, const LapTable& lap)
{
    // Places start at 1: with a lap of 300 hits, hit 300 gives 0 laps and keeps place 300, while
    // hit 301 gives 1 and falls at place 1.
    return hits > 0 ? (hits - 1) / lap.hits : 0;
}

std::vector<Wanted> wanted_places(const std::vector<HeldBriefLine>& points, const LapTable& lap)
{
    std::vector<Wanted> wanted;
    for (const HeldBriefLine& point : points) {
        Count laps = laps_before(point.hits, lap);
        wanted.push_back({point.hits - laps * lap.hits, point.spins - laps * lap.spins, point.line,
                          laps == 0});
    }
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& one, const Wanted& other) { return one.place < other.place; });
    return wanted;
}

}  // namespace

BriefPass follow_brief_run(Replay& run, const std::vector<HeldBriefLine>& points, const BriefEnd& end)
{
    const LapTable& lap = kLapTables[program_index(run.program)];
    BriefPass pass;
    pass.whole_lap = end.hits > lap.hits;
    pass.laps = laps_before(end.hits, lap);
    const Count end_place = end.hits - pass.laps * lap.hits;
    const Count counted = pass.whole_lap ? 0 : end.hits;
    Count longest = 0;
    // Some places may lie beyond the end's, so the run is copied as it passes there; without hits
    // the copy stays at the start.
    Replay at_end = run;
    auto spin_to = [&](Count hit) {
        while (run.hits_taken < hit) {
            Count interval = take_interval(run);
            if (run.hits_taken <= counted) {
                count_by_length(pass.counts, interval);
                longest = std::max(longest, interval);
            }
            if (run.hits_taken == end_place)
                at_end = run;
        }
    };
    for (const Wanted& wanted : wanted_places(points, lap)) {
        spin_to(wanted.place);
        // Places are not in line order: after a mismatch only one on an earlier line counts, which
        // leaves the smallest.
        if (run.spins == wanted.spins || (!pass.fits && wanted.line > pass.failed_line))
            continue;
        pass.fits = false;
        pass.failed_line = wanted.line;
        // The lines of the first lap come first in the file, in the order of their places.
        if (wanted.first_lap)
            return pass;
    }
    spin_to(end_place);
    run = at_end;
    if (!pass.fits || end.longest < 0)
        return pass;
    const Count skipped = pass.laps * lap.spins;
    bool after_last_line = points.empty() || end.hits >= points.back().hits;
    // Spins after the last hit are allowed, up to just before the next hit.
    bool ends_there = end.spins >= run.spins + skipped && end.spins < spins_at_next_hit(run) + skipped;
    bool longest_fits = end.longest == (pass.whole_lap ? lap.longest : longest);
    pass.fits = after_last_line && ends_there && longest_fits;
    return pass;
}
