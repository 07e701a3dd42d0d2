#include "stat/figures/hit_chance.h"

#include <boost/math/distributions/beta.hpp>

#include "stat/figures/quiet_policy.h"

namespace {

using Beta = boost::math::beta_distribution<double, QuietPolicy<>>;

}  // namespace

// The lowest chance is the 2.5 % point of Beta(x, n - x + 1), the highest the 97.5 % point of
// Beta(x + 1, n - x); a sample of hits on every spin has 1 as its highest.
HitChance hit_chance(Count hits, Count spins)
{
    double x = static_cast<double>(hits);
    double n = static_cast<double>(spins);
    double tail = (1 - kHitChanceConfidence) / 2;
    HitChance chance;
    chance.observed = x / n;
    chance.lowest = boost::math::quantile(Beta(x, n - x + 1), tail);
    chance.highest = hits == spins ? 1 : boost::math::quantile(Beta(x + 1, n - x), 1 - tail);
    return chance;
}
