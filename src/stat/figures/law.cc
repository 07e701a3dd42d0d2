#include "stat/figures/law.h"

#include <cmath>

Law law_for_odds(Count odds)
{
    return {odds, 1.0 / static_cast<double>(odds)};
}

double share_longer_than(const Law& law, double k)
{
    return std::pow(1.0 - law.p, k);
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
    Count k = estimate < 1 ? 1 : static_cast<Count>(estimate);
    while (k > 1 && share_longer_than(law, static_cast<double>(k - 1)) <= share_above)
        --k;
    while (share_longer_than(law, static_cast<double>(k)) > share_above)
        ++k;
    return k;
}

Count expected_longest(const Law& law, Count intervals)
{
    double k = 1 + std::log(static_cast<double>(intervals)) / -std::log1p(-law.p);
    return static_cast<Count>(std::ceil(k));
}

double chance_longest_reaches(const Law& law, Count intervals, Count longest)
{
    double share_reaching = share_longer_than(law, static_cast<double>(longest - 1));
    return -std::expm1(static_cast<double>(intervals) * std::log1p(-share_reaching));
}
