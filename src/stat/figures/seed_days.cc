#include "stat/figures/seed_days.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

// The lap's hits are numbered on into the lap after it, hit H + j being hit j again a lap later,
// so that a day that runs past the lap's end is one run of hits; gap j is the one that hit j ends.

namespace {

std::size_t lap_hits(const LapDays& days)
{
    return days.lap.spins_at.size();
}

// The spins from the lap's start to hit `hit`, 0 <= hit < 2H.
Count spins_at_hit(const LapDays& days, std::size_t hit)
{
    const LapHits& lap = days.lap;
    if (hit < lap_hits(days))
        return lap.spins_at[hit];
    return lap.spins + lap.spins_at[hit - lap_hits(days)];
}

// The hits within the first `spins` spins from the lap's start, 0 <= spins < 2L.
std::size_t hits_within(const LapDays& days, Count spins)
{
    const LapHits& lap = days.lap;
    if (spins > lap.spins)
        return lap_hits(days) + hits_within(days, spins - lap.spins);
    return static_cast<std::size_t>(
        std::upper_bound(lap.spins_at.begin(), lap.spins_at.end(), spins) - lap.spins_at.begin());
}

// The longest of the gaps first to last, 1 <= first <= last < first + H.
Count longest_gap_on(const LapDays& days, std::size_t first, std::size_t last)
{
    const std::size_t hits = lap_hits(days);
    if (last < hits)
        return longest_gap(days.maxima, days.lap.spins_at, first, last);
    if (first > hits)
        return longest_gap(days.maxima, days.lap.spins_at, first - hits, last - hits);
    // Gap H spans the lap's end, from its last hit to its first a lap later.
    Count longest = spins_at_hit(days, hits) - spins_at_hit(days, hits - 1);
    if (first < hits)
        longest = std::max(longest, longest_gap(days.maxima, days.lap.spins_at, first, hits - 1));
    if (last > hits)
        longest = std::max(longest, longest_gap(days.maxima, days.lap.spins_at, 1, last - hits));
    return longest;
}

// The day's hits are those after `start` spins of the lap up to `start + spins`; its dry spells
// the spins to its first hit, the gaps between its hits, and the spins after its last.
void count_day(const LapDays& days, Count start, Count spins, std::uint32_t& hits,
               std::uint32_t& longest)
{
    std::size_t first = hits_within(days, start);
    std::size_t end = hits_within(days, start + spins);
    hits = static_cast<std::uint32_t>(end - first);
    if (end == first) {
        longest = static_cast<std::uint32_t>(spins);
        return;
    }
    Count spell = std::max(spins_at_hit(days, first) - start,
                           start + spins - spins_at_hit(days, end - 1));
    if (end - first >= 2)
        spell = std::max(spell, longest_gap_on(days, first + 1, end - 1));
    longest = static_cast<std::uint32_t>(spell);
}

Count days_at_or_below(const std::vector<std::uint32_t>& in_order, Count value)
{
    return std::upper_bound(in_order.begin(), in_order.end(), value) - in_order.begin();
}

}  // namespace

LapDays index_lap_days(LapHits lap)
{
    LapDays days;
    days.maxima = index_gap_maxima(lap.spins_at);
    days.lap = std::move(lap);
    return days;
}

SeedDays count_seed_days(const LapDays& days, Count spins)
{
    SeedDays seed_days;
    seed_days.spins = spins;
    seed_days.hits.resize(kSeedCount);
    seed_days.longest.resize(kSeedCount);
    for (std::size_t seed = 0; seed < kSeedCount; ++seed)
        count_day(days, days.lap.seed_starts[seed], spins, seed_days.hits[seed],
                  seed_days.longest[seed]);
    seed_days.hits_in_order = seed_days.hits;
    std::sort(seed_days.hits_in_order.begin(), seed_days.hits_in_order.end());
    seed_days.longest_in_order = seed_days.longest;
    std::sort(seed_days.longest_in_order.begin(), seed_days.longest_in_order.end());
    return seed_days;
}

Count days_without_hit(const SeedDays& days)
{
    return days_with_at_most_hits(days, 0);
}

Count days_with_at_most_hits(const SeedDays& days, Count hits)
{
    return days_at_or_below(days.hits_in_order, hits);
}

Count days_with_spell_at_least(const SeedDays& days, Count spins)
{
    return kSeedCount - days_at_or_below(days.longest_in_order, spins - 1);
}

double mean_hits(const SeedDays& days)
{
    Count hits = std::accumulate(days.hits.begin(), days.hits.end(), Count{0});
    return static_cast<double>(hits) / kSeedCount;
}

Count hits_quantile(const SeedDays& days, double share)
{
    Count needed = std::clamp(static_cast<Count>(std::ceil(share * kSeedCount)), Count{1},
                              Count{kSeedCount});
    return days.hits_in_order[static_cast<std::size_t>(needed - 1)];
}
