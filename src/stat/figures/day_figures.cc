#include "stat/figures/day_figures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "stat/figures/day_law.h"
#include "stat/figures/statistics.h"
#include "stat/replay/lap_hits.h"
#include "stat/replay/replay.h"

namespace {

// A chance of the law that is neither nought nor one in truth, kept inside them where a double
// has lost it to underflow or rounding, so that the table never shows it as impossible or
// certain: the chance of no hit in a day of a million spins is e^-5000.
double strictly_between(double chance)
{
    return std::clamp(chance, std::numeric_limits<double>::min(), std::nextafter(1.0, 0.0));
}

// A day of N spins holds a dry spell of at least one spin, and none longer than N; any length
// between, the law leaves open.
double law_spell_chance(const DayLaw& day, Count spins)
{
    double chance = law_day_spell_at_least(day, spins);
    return spins <= 1 || spins > day.spins ? chance : strictly_between(chance);
}

// Any number of hits from none to N is possible.
double law_hits_chance(const DayLaw& day, Count hits)
{
    double chance = law_day_hits_at_most(day, hits);
    return hits < 0 || hits >= day.spins ? chance : strictly_between(chance);
}

double share_of_days(Count days)
{
    return static_cast<double>(days) / kSeedCount;
}

DayColumn law_column(const DayLaw& day, const std::vector<Count>& tails)
{
    DayColumn column;
    column.without_hit = strictly_between(law_day_without_hit(day));
    column.mean_hits = law_day_mean_hits(day);
    for (std::size_t i = 0; i < kDayHitsShares.size(); ++i)
        column.hits_points[i] = law_day_hits_quantile(day, kDayHitsShares[i]);
    for (Count tail : tails)
        column.spell_at_least.push_back(law_spell_chance(day, tail));
    return column;
}

DayColumn seeds_column(const SeedDays& days, const std::vector<Count>& tails)
{
    DayColumn column;
    column.without_hit = share_of_days(days_without_hit(days));
    column.mean_hits = mean_hits(days);
    for (std::size_t i = 0; i < kDayHitsShares.size(); ++i)
        column.hits_points[i] = hits_quantile(days, kDayHitsShares[i]);
    for (Count tail : tails)
        column.spell_at_least.push_back(share_of_days(days_with_spell_at_least(days, tail)));
    return column;
}

// The lap's hits are about 40 MB a program, its gaps' maxima a few more, and a day of every seed
// a megabyte: so the lap is let go as soon as its days are counted.
SeedDays count_days_of_every_seed(Program program, Count spins)
{
    return count_seed_days(index_lap_days(spin_lap_hits(program)), spins);
}

FileDay place_file(const RunNote& note, const DayLaw& day, const std::vector<SeedDays>& seeds)
{
    FileDay file;
    file.run = note.run;
    if (holds_no_results(note.run))
        file.placement = DayPlacement::no_results;
    if (!names_one_run(note.run))
        return file;
    if (note.run.spins < day.spins) {
        file.placement = DayPlacement::run_too_short;
        return file;
    }
    file.placement = DayPlacement::placed;
    RunDay run = first_spins_of_run(note.run.program, note.run.seed, day.spins);
    file.hits = run.hits;
    file.longest = run.longest;
    file.law_at_most_hits = law_hits_chance(day, run.hits);
    file.law_spell_at_least = law_spell_chance(day, run.longest);
    if (!seeds.empty()) {
        const SeedDays& days = seeds[static_cast<std::size_t>(program_index(note.run.program))];
        file.seeds_at_most_hits = share_of_days(days_with_at_most_hits(days, run.hits));
        file.seeds_spell_at_least = share_of_days(days_with_spell_at_least(days, run.longest));
    }
    return file;
}

}  // namespace

DayFigures compute_day_figures(const Law& law, Count spins, const std::vector<Count>& named_tails,
                               DayFileRuns file_runs, const std::vector<RunNote>& runs)
{
    const DayLaw day{law.p, spins};
    DayFigures figures;
    figures.spins = spins;
    figures.odds = law.odds;
    figures.tails = tail_lengths(law, named_tails);
    figures.law = law_column(day, figures.tails);
    figures.seeds_counted = law.odds == kProgramsOdds;
    std::vector<SeedDays> seeds;
    if (figures.seeds_counted)
        for (Program program : kPrograms) {
            seeds.push_back(count_days_of_every_seed(program, spins));
            figures.seeds[static_cast<std::size_t>(program_index(program))] =
                seeds_column(seeds.back(), figures.tails);
        }
    figures.file_runs = file_runs;
    if (file_runs == DayFileRuns::replayed)
        for (const RunNote& note : runs)
            figures.files.push_back(place_file(note, day, seeds));
    return figures;
}

RunDay first_spins_of_run(Program program, Seed seed, Count spins)
{
    Replay run = start_replay(program, seed);
    while (spins_at_next_hit(run) <= spins)
        take_interval(run);
    return {run.hits_taken, std::max(run.longest, spins - run.spins)};
}
