#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "sim/lottery.h"
#include "sim/random_source.h"
#include "stat/replay/cycle_tables.h"
#include "stat/figures/day_figures.h"
#include "stat/figures/day_law.h"
#include "stat/figures/gap_maxima.h"
#include "stat/figures/law.h"
#include "stat/figures/seed_days.h"
#include "stat/output/day_table.h"
#include "stat/replay/lap_hits.h"
#include "stat_helpers.h"
#include "text_encoding.h"

// A day of N spins: the law's chances against figures worked out exactly apart from the code, and
// every seed's day, counted by lookups in the lap's hits, against the seed's run spun plainly; and
// the table drawstat prints of them.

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

// A few thousand hits at random gaps, blocks and all, against each run of gaps scanned.
TEST(GapMaxima, TheLongestOfAnyRunOfGapsIsTheOneScanned)
{
    std::mt19937 random(27);
    std::uniform_int_distribution<std::uint32_t> gaps(1, 3440);
    std::vector<std::uint32_t> spins_at{gaps(random)};
    for (int hit = 1; hit < 2500; ++hit)
        spins_at.push_back(spins_at.back() + gaps(random));
    GapMaxima maxima = index_gap_maxima(spins_at);
    for (std::size_t first = 1; first < spins_at.size(); first += 37) {
        Count scanned = 0;
        for (std::size_t last = first; last < spins_at.size(); ++last) {
            scanned = std::max<Count>(scanned, spins_at[last] - spins_at[last - 1]);
            ASSERT_EQ(scanned, longest_gap(maxima, spins_at, first, last))
                << first << " to " << last;
        }
    }
}

// The lap spun from seed to seed is the one make_cycle_tables spun from its own spin boundary in
// one go: the same spins, hits and count of every interval, the one across the lap's end too.
void expect_lap_of_the_cycle_tables(const LapHits& lap)
{
    const LapTable& tabled = kLapTables[program_index(lap.program)];
    ASSERT_EQ(tabled.spins, lap.spins);
    ASSERT_EQ(tabled.hits, static_cast<Count>(lap.spins_at.size()));
    std::vector<Count> counts(static_cast<std::size_t>(tabled.longest) + 1);
    ++counts.at(lap.spins_at.front() + lap.spins - lap.spins_at.back());
    for (std::size_t hit = 1; hit < lap.spins_at.size(); ++hit)
        ++counts.at(lap.spins_at[hit] - lap.spins_at[hit - 1]);
    EXPECT_TRUE(std::equal(counts.begin(), counts.end(), tabled.counts));
}

// Each seed's day spun plainly, one spin at a time, from the seeded generator.
template <class Lottery>
PlainDay plain_day(Seed seed, Count spins)
{
    RandomSource source;
    seed_random_source(source, seed);
    PlainDay day;
    for (Count spin = 0; spin < spins; ++spin)
        day.spin(Lottery::spin(source));
    return day;
}

PlainDay plain_day(Program program, Seed seed, Count spins)
{
    return program == Program::drawone ? plain_day<SingleStageLottery>(seed, spins)
                                       : plain_day<TwoStageLottery>(seed, spins);
}

// The first of the seeds whose day is not its run spun plainly, if any.
testing::AssertionResult days_are_plain(const SeedDays& days, const char* lap,
                                        const std::vector<Seed>& seeds,
                                        const std::vector<PlainDay>& plain)
{
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        Seed seed = seeds[i];
        if (days.hits[seed] != plain[i].hits || days.longest[seed] != plain[i].longest_at_end())
            return testing::AssertionFailure()
                   << lap << " -s" << seed << " -n" << days.spins << ": "
                   << days.hits[seed] << " hits, the longest " << days.longest[seed]
                   << " instead of " << plain[i].hits << ", " << plain[i].longest_at_end();
    }
    return testing::AssertionSuccess();
}

// The days to hold each figure against: the tail rows and the lengths at the day's edges.
std::vector<Count> spell_lengths(Count spins)
{
    return {1, 2, 200, 400, 600, 800, 1000, 1400, 2000, spins, spins + 1};
}

// The counts of days that the figures are shares of, counted from the plain days: at 5 % of
// 65,536 days (3276.8) a quantile needs 3277 days at or below it, at 95 % 62260.
void expect_figures_of_plain_days(const SeedDays& days, const std::vector<PlainDay>& plain,
                                  Program program)
{
    const char* name = program_name(program);
    Count most_hits = 0;
    Count hits = 0;
    for (const PlainDay& day : plain) {
        most_hits = std::max(most_hits, day.hits);
        hits += day.hits;
    }
    std::vector<Count> days_at_most(static_cast<std::size_t>(most_hits) + 1, 0);
    for (const PlainDay& day : plain)
        for (Count h = day.hits; h <= most_hits; ++h)
            ++days_at_most[static_cast<std::size_t>(h)];
    EXPECT_EQ(days_at_most[0], days_without_hit(days)) << name;
    EXPECT_EQ(static_cast<double>(hits) / 65536, mean_hits(days)) << name;
    for (Count h = 0; h <= most_hits + 1; ++h)
        EXPECT_EQ(days_at_most[static_cast<std::size_t>(std::min(h, most_hits))],
                  days_with_at_most_hits(days, h))
            << name << " at most " << h;
    const Count needed[] = {3277, 32768, 62260};
    for (int i = 0; i < 3; ++i) {
        Count smallest = 0;
        while (days_at_most[static_cast<std::size_t>(smallest)] < needed[i])
            ++smallest;
        EXPECT_EQ(smallest, hits_quantile(days, kQuantileShares[i])) << name << " " << needed[i];
    }
    for (Count length : spell_lengths(days.spins)) {
        Count reaching = std::count_if(plain.begin(), plain.end(), [&](const PlainDay& day) {
            return day.longest_at_end() >= length;
        });
        EXPECT_EQ(reaching, days_with_spell_at_least(days, length))
            << name << " at least " << length;
    }
}

// The plain days, for the table's check.
std::vector<PlainDay> expect_every_seeds_day_spun_plainly(const LapDays& lap, Count spins)
{
    SeedDays days = count_seed_days(lap, spins);
    std::vector<Seed> seeds;
    std::vector<PlainDay> plain;
    for (int seed = 0; seed < kSeedCount; ++seed) {
        seeds.push_back(static_cast<Seed>(seed));
        plain.push_back(plain_day(lap.lap.program, seeds.back(), spins));
    }
    EXPECT_TRUE(days_are_plain(days, program_name(lap.lap.program), seeds, plain));
    expect_figures_of_plain_days(days, plain, lap.lap.program);
    return plain;
}

// The table's rows at 1/200: 1, 2, 3, 4, 5, 7 and 10 times the odds.
const std::vector<Count> kDayTails = {200, 400, 600, 800, 1000, 1400, 2000};

double exact_spell_chance(double p, Count spins, Count at_least)
{
    for (const SpellCase& c : kSpellCases)
        if (c.p == p && c.spins == spins && c.at_least == at_least)
            return c.chance;
    ADD_FAILURE() << "no exact chance for " << spins << " spins, at least " << at_least;
    return -1;
}

// The law's column of a day of 3000 spins at 1/200, from the chances worked out exactly above.
DayColumn law_day_of_3000()
{
    const HitsCase& hits = kHitsCases[0];
    DayColumn column{hits.without_hit, 15, {}, {}};
    std::copy(std::begin(hits.quantiles), std::end(hits.quantiles), column.hits_points.begin());
    for (Count tail : kDayTails)
        column.spell_at_least.push_back(exact_spell_chance(hits.p, hits.spins, tail));
    return column;
}

// A program's column, counted from its seeds' days spun plainly: the 5 %, 50 % and 95 % points
// are the hits of the 3277th, 32768th and 62260th day in the order of their hits.
DayColumn column_of_plain_days(const std::vector<PlainDay>& plain)
{
    DayColumn column;
    std::vector<Count> hits;
    for (const PlainDay& day : plain)
        hits.push_back(day.hits);
    std::sort(hits.begin(), hits.end());
    column.without_hit = static_cast<double>(std::count(hits.begin(), hits.end(), 0)) / 65536;
    Count all_hits = 0;
    for (Count day_hits : hits)
        all_hits += day_hits;
    column.mean_hits = static_cast<double>(all_hits) / 65536;
    const std::size_t days_needed[] = {3277, 32768, 62260};
    for (std::size_t i = 0; i < 3; ++i)
        column.hits_points[i] = hits[days_needed[i] - 1];
    for (Count tail : kDayTails) {
        auto reaching = std::count_if(plain.begin(), plain.end(), [&](const PlainDay& day) {
            return day.longest_at_end() >= tail;
        });
        column.spell_at_least.push_back(static_cast<double>(reaching) / 65536);
    }
    return column;
}

// What `drawstat --day=3000` prints (its golden file, which StatGolden holds against drawstat's
// output) is the table of the law's chances worked out exactly and of the seeds' days spun
// plainly, by the programs' order.
void expect_table_of_days_of_3000(const std::vector<std::vector<PlainDay>>& plain)
{
    DayFigures figures;
    figures.spins = 3000;
    figures.odds = 200;
    figures.tails = kDayTails;
    figures.law = law_day_of_3000();
    figures.seeds_counted = true;
    for (std::size_t program = 0; program < plain.size(); ++program)
        figures.seeds[program] = column_of_plain_days(plain[program]);
    std::string table = written([&](std::FILE* out) { write_day_table(out, figures); });
    std::string golden = printed_form_of_cp932(
        read_file(std::string(DRAW_TEST_DATA) + "/day_of_3000_spins_alone.txt"));
    EXPECT_EQ(from_build_encoding(table), from_build_encoding(golden));
}

// The days that run past the lap's end go on at its start; a day of 200,000 spins spans over a
// thousand gaps and many blocks of them.
void expect_days_past_the_end_spun_plainly(const LapDays& lap)
{
    constexpr Count kSpins = 200000;
    std::vector<Seed> seeds;
    std::vector<PlainDay> plain;
    for (int seed = 0; seed < kSeedCount; ++seed)
        if (lap.lap.seed_starts[static_cast<std::size_t>(seed)] + kSpins > lap.lap.spins) {
            seeds.push_back(static_cast<Seed>(seed));
            plain.push_back(plain_day(lap.lap.program, seeds.back(), kSpins));
        }
    EXPECT_LE(2u, seeds.size());
    SeedDays days = count_seed_days(lap, kSpins);
    EXPECT_TRUE(days_are_plain(days, program_name(lap.lap.program), seeds, plain));
}

// Spinning a lap and every seed's day plainly take most of this case's time under the
// sanitizers, and ctest runs each case in a process of its own: so each lap is spun once, here,
// for every check made over it, and the plain days of 3000 spins check the printed table too.
TEST(SeedDays, EverySeedsDayOverTheLapIsItsRunSpunPlainly)
{
    std::vector<std::vector<PlainDay>> days_of_3000;
    for (Program program : kPrograms) {
        SCOPED_TRACE(program_name(program));
        LapDays lap = index_lap_days(spin_lap_hits(program));
        expect_lap_of_the_cycle_tables(lap.lap);
        days_of_3000.push_back(expect_every_seeds_day_spun_plainly(lap, 3000));
        expect_every_seeds_day_spun_plainly(lap, 1);
        expect_days_past_the_end_spun_plainly(lap);
    }
    expect_table_of_days_of_3000(days_of_3000);
}

// A day of 100,000 spins at 1/2, whose chances a double loses at both ends: no hit, 2^-100000,
// underflows, and the dry spells of 2 to 10 spins round to 1. They stay short of nought and one,
// while those that are nought and one in truth, a spell of 1 spin and one longer than the day, are
// shown so. The hits' points were worked out in Python from the sums of C(100000, k) / 2^100000
// in whole numbers, the chances of 14 and 20 spins by taking every day through the spins since
// its last hit.
TEST(DayFigures, TheLawsChancesStayShortOfNoneAndCertainWhereADoubleLosesThem)
{
    DayFigures figures = compute_day_figures(law_for_odds(2), 100000, {1, 100000, 100001},
                                             DayFileRuns::none_read, {});
    std::string table = written([&](std::FILE* out) { write_day_table(out, figures); });
    EXPECT_EQ("1日100000回転の当りとはまり（当り確率1/2）\n"
              "\n"
              "　1日＝新しく始めた実行の最初の100000回転（終わりに続くはまりも数えます）\n"
              "　drawone・drawtwoの種の1日は、その当り確率1/200のときだけ出します.\n"
              "\n"
              "                                 理論\n"
              "当りなしの日               0.001%未満\n"
              "当り回数の平均               50000.00\n"
              "当り回数の5%点                  49740\n"
              "当り回数の50%点                 50000\n"
              "当り回数の95%点                 50260\n"
              "はまり1回以上の日            100.000%\n"
              "はまり2回以上の日           99.999%超\n"
              "はまり4回以上の日           99.999%超\n"
              "はまり6回以上の日           99.999%超\n"
              "はまり8回以上の日           99.999%超\n"
              "はまり10回以上の日          99.999%超\n"
              "はまり14回以上の日            99.777%\n"
              "はまり20回以上の日             9.095%\n"
              "はまり100000回以上の日     0.001%未満\n"
              "はまり100001回以上の日         0.000%\n",
              from_build_encoding(table));
}

// A file's first spins are those of its run made again from its seed: against the run spun
// plainly, for days that end in a dry spell, on a hit (drawone -s1 hits first at spin 97) and
// long past many hits.
TEST(FileDays, FirstSpinsOfARunAreItsRunSpunPlainly)
{
    for (Program program : kPrograms)
        for (Seed seed : {Seed{0}, Seed{1}, Seed{4464}, Seed{65535}})
            for (Count spins : {Count{1}, Count{97}, Count{3000}, Count{100000}}) {
                PlainDay plain = plain_day(program, seed, spins);
                RunDay replayed = first_spins_of_run(program, seed, spins);
                EXPECT_EQ(std::make_pair(plain.hits, plain.longest_at_end()),
                          std::make_pair(replayed.hits, replayed.longest))
                    << program_name(program) << " -s" << seed << " -n" << spins;
            }
}

// A made-up lap of 3000 spins with hits at random on one spin in five, but none in the last 100
// spins and the first 100, nor after the first hit up to spin 500: its longest gaps are the first,
// then the one across the lap's end. Seed S starts after S mod 3000 spins. Each day is held
// against the lap's spins walked through one by one, on past its end.
TEST(SeedDays, DaysOfAMadeUpLapAreItsSpinsWalkedThrough)
{
    constexpr Count kLapSpins = 3000;
    std::mt19937 random(27);
    std::vector<bool> hit(kLapSpins + 1, false);
    hit[101] = true;
    for (Count spin = 501; spin <= kLapSpins - 100; ++spin)
        hit[static_cast<std::size_t>(spin)] = random() % 5 == 0;
    LapHits lap;
    lap.spins = kLapSpins;
    for (Count spin = 1; spin <= kLapSpins; ++spin)
        if (hit[static_cast<std::size_t>(spin)])
            lap.spins_at.push_back(static_cast<std::uint32_t>(spin));
    for (int seed = 0; seed < kSeedCount; ++seed)
        lap.seed_starts.push_back(static_cast<std::uint32_t>(seed % kLapSpins));
    LapDays days = index_lap_days(lap);
    for (Count spins : {Count{1}, Count{150}, Count{450}, Count{1777}, kLapSpins}) {
        std::vector<Seed> seeds;
        std::vector<PlainDay> plain;
        for (Count start = 0; start < kLapSpins; ++start) {
            seeds.push_back(static_cast<Seed>(start));
            PlainDay day;
            for (Count spin = 1; spin <= spins; ++spin)
                day.spin(hit[static_cast<std::size_t>((start + spin - 1) % kLapSpins + 1)]);
            plain.push_back(day);
        }
        SeedDays seed_days = count_seed_days(days, spins);
        EXPECT_TRUE(days_are_plain(seed_days, "made-up lap", seeds, plain));
    }
}

}  // namespace
