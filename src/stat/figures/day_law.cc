#include "stat/figures/day_law.h"

#include <boost/math/distributions/binomial.hpp>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "stat/figures/quiet_policy.h"

namespace {

// The quantile is only a first guess, settled by the distribution itself.
using DayPolicy = QuietPolicy<boost::math::policies::discrete_quantile<
    boost::math::policies::integer_round_up>>;
using Binomial = boost::math::binomial_distribution<double, DayPolicy>;

Binomial hits_of(const DayLaw& day)
{
    return Binomial(static_cast<double>(day.spins), day.p);
}

// (1 - p)^k without the rounding of 1 - p.
double misses_in_a_row(const DayLaw& day, Count k)
{
    return std::exp(static_cast<double>(k) * std::log1p(-day.p));
}

}  // namespace

double law_day_without_hit(const DayLaw& day)
{
    return misses_in_a_row(day, day.spins);
}

double law_day_mean_hits(const DayLaw& day)
{
    return static_cast<double>(day.spins) * day.p;
}

double law_day_hits_at_most(const DayLaw& day, Count hits)
{
    if (hits < 0)
        return 0;
    if (hits >= day.spins)
        return 1;
    return boost::math::cdf(hits_of(day), static_cast<double>(hits));
}

Count law_day_hits_quantile(const DayLaw& day, double share)
{
    double guess = boost::math::quantile(hits_of(day), share);
    Count hits = std::isfinite(guess) ? static_cast<Count>(guess) : 0;
    hits = std::clamp(hits, Count{0}, day.spins);
    while (hits > 0 && law_day_hits_at_most(day, hits - 1) >= share)
        --hits;
    while (hits < day.spins && law_day_hits_at_most(day, hits) < share)
        ++hits;
    return hits;
}

double law_day_spell_at_least(const DayLaw& day, Count spins)
{
    // The spell under way reaches X spins at spin t exactly when the X - 1 spins before t all
    // miss, whatever t does: a hit closes the spell at X, a miss leaves it open at X. So the day
    // holds such a spell when its first N - 1 spins hold a run of r = X - 1 misses. That run is
    // first complete at spin m = r when the day begins with it, else at m > r when spin m - r
    // hits after m - r - 1 spins without such a run, and r misses follow.
    const Count run = spins - 1;
    const Count within = day.spins - 1;
    if (run <= 0)
        return 1;
    if (run > within)
        return 0;
    const double run_chance = misses_in_a_row(day, run);
    // The chances that the first m spins hold no such run, for the last r + 1 values of m: the
    // slot of m holds that of m - r - 1 until m's own replaces it.
    std::vector<double> without_run(static_cast<std::size_t>(run) + 1, 1.0);
    std::size_t slot = static_cast<std::size_t>(run);
    // Up to a million small chances are added to a larger one: the sum carries what each addition
    // rounds off (Kahan's), which would otherwise drift by parts in 10^11.
    double reached = 0;
    double rounded_off = 0;
    for (Count m = run; m <= within; ++m) {
        double first_complete = m == run ? run_chance : day.p * run_chance * without_run[slot];
        double term = first_complete - rounded_off;
        double sum = reached + term;
        rounded_off = (sum - reached) - term;
        reached = sum;
        without_run[slot] = 1 - reached;
        slot = slot == without_run.size() - 1 ? 0 : slot + 1;
    }
    return reached;
}
