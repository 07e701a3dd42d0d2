#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "stat/figures/day_law.h"

// A day of N spins: the law's chances against figures worked out exactly apart from the code.

namespace {

// The figures of one day, spin by spin, by the definition: a dry spell counts the spins since the
// day's start or the last hit, the hitting spin included, and the one open at the end counts too.
struct PlainDay {
    Count hits = 0;
    Count spell = 0;
    Count longest = 0;

    void spin(bool hit)
    {
        ++spell;
        if (hit) {
            ++hits;
            longest = std::max(longest, spell);
            spell = 0;
        }
    }
    Count longest_at_end() const { return std::max(longest, spell); }
};

struct SpellCase {
    double p;
    Count spins;
    Count at_least;
    double chance;
};

// The exact chances were worked out in Python with whole numbers: "walk" takes every day through
// the count of spins since the last hit (a hit weighing 1 and a miss 199 at 1/200, 5 and 1593 at
// 1/319.6 = 5/1598) until that count reaches the length, and divides by 200^N or 1598^N as a
// Fraction; "closed" is q^(X-1) (1 + (N - X) p), q = 1 - p, for X > N/2, where a day holds one
// such spell at most: it begins the day, or follows a hit at one of N - X spins.
const SpellCase kSpellCases[] = {
    {1 / 200.0, 3000, 200, 0.9999994107871186},       // walk
    {1 / 200.0, 3000, 400, 0.9361620543851108},       // walk
    {1 / 200.0, 3000, 600, 0.5300389426270747},       // walk
    {1 / 200.0, 3000, 800, 0.20827267716672135},      // walk
    {1 / 200.0, 3000, 1000, 0.07277805466797763},     // walk
    {1 / 200.0, 3000, 1400, 0.0081033940941677},      // walk
    {1 / 200.0, 3000, 1501, 0.004610887241979126},    // walk and closed: 1699/200 q^1500
    {1 / 200.0, 3000, 2000, 0.0002669867206919607},   // walk and closed: 6 q^1999
    {1 / 200.0, 3000, 3000, 2.960868750749501e-07},   // closed: q^2999
    {1 / 200.0, 3000, 3001, 0},                       // longer than the day
    {1 / 200.0, 20000, 15000, 5.79911142071333e-32},  // closed: 26 q^14999
    {1 / 200.0, 20000, 20000, 2.909322286072333e-44}, // closed: q^19999
    {1 / 319.6, 3000, 320, 0.9998309990866652},       // walk
    {1 / 319.6, 3000, 1000, 0.30174935104702205},     // walk
    // Four hundred thousand small chances added up to a large one, which a plain sum gets wrong
    // by parts in 10^12.
    {1e-6, 1000000, 600000, 0.7683368283674591},      // closed: 1.4 (1 - 10^-6)^599999
    {1e-6, 1000000, 1000000, 0.3678796251112702},     // closed: (1 - 10^-6)^999999
};

TEST(DayLaw, DrySpellChancesAreTheOnesWorkedOutExactly)
{
    for (const SpellCase& c : kSpellCases)
        EXPECT_NEAR(c.chance, law_day_spell_at_least({c.p, c.spins}, c.at_least), 1e-12 * c.chance)
            << "1/" << 1 / c.p << ", " << c.spins << " spins, at least " << c.at_least;
}

// The chances of a binomial law worked out in Python as sums of C(N, k) 199^(N-k) / 200^N (and
// C(N, k) 5^k 1593^(N-k) / 1598^N) in Fractions; a quantile is the smallest h whose sum reaches
// the share, compared as a Fraction.
struct HitsCase {
    double p;
    Count spins;
    double without_hit;
    Count quantiles[3];          // 5 %, 50 %, 95 %
    double at_most[6];           // P(H <= h) for the h below
};
constexpr Count kAtMostHits[] = {0, 5, 10, 15, 20, 30};
constexpr double kQuantileShares[] = {0.05, 0.5, 0.95};

const HitsCase kHitsCases[] = {
    {1 / 200.0, 3000, 2.946064406995753e-07, {9, 15, 22},
     {2.946064406995753e-07, 0.0027442712347583776, 0.11785591569906573, 0.5680897900886654,
      0.917552779528711, 0.9998108599927634}},
    {1 / 319.6, 3000, 8.260426465912763e-05, {5, 9, 15},
     {8.260426465912763e-05, 0.09379441584977395, 0.659390284632361, 0.9696511926355268,
      0.9992739173441677, 0.9999999812957341}},
};

TEST(DayLaw, HitsAreTheBinomialLawWorkedOutExactly)
{
    for (const HitsCase& c : kHitsCases) {
        DayLaw day{c.p, c.spins};
        EXPECT_NEAR(c.without_hit, law_day_without_hit(day), 1e-12 * c.without_hit) << 1 / c.p;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.quantiles[i], law_day_hits_quantile(day, kQuantileShares[i]))
                << 1 / c.p << " " << kQuantileShares[i];
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(c.at_most[i], law_day_hits_at_most(day, kAtMostHits[i]),
                        1e-12 * c.at_most[i])
                << 1 / c.p << " at most " << kAtMostHits[i];
        EXPECT_EQ(0, law_day_hits_at_most(day, -1));
        EXPECT_EQ(1, law_day_hits_at_most(day, c.spins));
    }
}

// Every day of a few spins spelled out, with its chance, against the law's figures of each length
// of spell and each number of hits; the spells as the definition has them, the first from the
// day's start and the open one at its end included.
TEST(DayLaw, EveryDayOfAFewSpinsSpelledOut)
{
    constexpr double p = 0.3;
    for (int spins = 1; spins <= 12; ++spins) {
        std::vector<double> spell_at_least(static_cast<std::size_t>(spins) + 2, 0.0);
        std::vector<double> hits_at_most(static_cast<std::size_t>(spins) + 1, 0.0);
        for (unsigned outcome = 0; outcome < 1u << spins; ++outcome) {
            PlainDay day;
            for (int spin = 0; spin < spins; ++spin)
                day.spin((outcome >> spin & 1) != 0);
            double chance = std::pow(p, static_cast<double>(day.hits)) *
                            std::pow(1 - p, static_cast<double>(spins - day.hits));
            for (Count length = 0; length <= day.longest_at_end(); ++length)
                spell_at_least[static_cast<std::size_t>(length)] += chance;
            for (Count hits = day.hits; hits <= spins; ++hits)
                hits_at_most[static_cast<std::size_t>(hits)] += chance;
        }
        DayLaw law{p, spins};
        for (Count length = 1; length <= spins + 1; ++length) {
            double expected = spell_at_least[static_cast<std::size_t>(length)];
            EXPECT_NEAR(expected, law_day_spell_at_least(law, length), 1e-13 * expected)
                << spins << " spins, at least " << length;
        }
        EXPECT_NEAR(hits_at_most[0], law_day_without_hit(law), 1e-13 * hits_at_most[0]);
        for (Count hits = 0; hits <= spins; ++hits) {
            double expected = hits_at_most[static_cast<std::size_t>(hits)];
            EXPECT_NEAR(expected, law_day_hits_at_most(law, hits), 1e-13)
                << spins << " spins, at most " << hits;
        }
        for (double share : kQuantileShares) {
            Count smallest = 0;
            while (hits_at_most[static_cast<std::size_t>(smallest)] < share)
                ++smallest;
            EXPECT_EQ(smallest, law_day_hits_quantile(law, share)) << spins << " spins, " << share;
        }
    }
}

}  // namespace
