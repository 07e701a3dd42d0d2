/*
 * Computes the geometric law's shares, moments and quantiles from p alone. Most shares rest on the
 * tail (1 - p)^k, and the median of the longest interval is recast as a quantile of a single one.
 */
#include "stat/figures/law.h"

#include <cmath>

Law law_for_odds(double odds)
{
    return {odds, 1 / odds};
}

Count nearest_spin(double spins)
{
    return std::llround(spins);
}

double share_longer_than(const Law& law, double k)
{
    return std::pow(1.0 - law.p, k);
}

double log10_share_longer_than(const Law& law, double k)
{
    // At odds of 200 and k = 200,000 this gives about -435, where the share itself would underflow
    // to 0.
    return k * std::log1p(-law.p) / std::log(10.0);
}

double share_equal_to(const Law& law, Count k)
{
    return law.p * share_longer_than(law, static_cast<double>(k - 1));
}

double share_within(const Law& law, Count first, Count width)
{
    if (width == 1)
        return share_equal_to(law, first);
    return share_longer_than(law, static_cast<double>(first - 1)) *
           -std::expm1(static_cast<double>(width) * std::log1p(-law.p));
}

double law_mean(const Law& law)
{
    return 1.0 / law.p;
}

double law_standard_deviation(const Law& law)
{
    return std::sqrt(1.0 - law.p) / law.p;
}

Count law_quantile(const Law& law, double share_above)
{
    // The logarithms give the answer to within a step; the shares themselves settle it.
    double estimate = std::ceil(std::log(share_above) / std::log1p(-law.p));
    // At odds of 200 and a share of 0.05 the estimate is 597.6, rounded up to 598, and neither
    // loop moves it.
    Count k = estimate < 1 ? 1 : static_cast<Count>(estimate);
    while (k > 1 && share_longer_than(law, static_cast<double>(k - 1)) <= share_above)
        --k;
    while (share_longer_than(law, static_cast<double>(k)) > share_above)
        ++k;
    return k;
}

// P(longest <= k) = (1 - (1 - p)^k)^n >= 1/2 holds where (1 - p)^k <= 1 - 2^(-1/n).
Count median_longest(const Law& law, Count intervals)
{
    return law_quantile(law, -std::expm1(-std::log(2.0) / static_cast<double>(intervals)));
}

double chance_longest_reaches(const Law& law, Count intervals, Count longest)
{
    double share_reaching = share_longer_than(law, static_cast<double>(longest - 1));
    // For a longest of 1 the share is 1, the logarithm minus infinity and the chance exactly 1.
    return -std::expm1(static_cast<double>(intervals) * std::log1p(-share_reaching));
}
