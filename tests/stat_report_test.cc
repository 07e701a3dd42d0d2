// The law, the statistics and the texts drawstat writes: figures and whole histograms of small
// samples, worked out by hand or by the test's own plain computation, and the whole text of the
// report's sections that vary most. The whole reports are golden files, checked by
// stat_golden_test.cc.
#include "stat/output/figures_table.h"
#include "stat/output/histogram_table.h"
#include "stat/output/run_odds.h"
#include "stat/output/report_head.h"
#include "stat/output/verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "stat/figures/hit_chance.h"
#include "stat/figures/lap_law.h"
#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/replay/cycle_tables.h"
#include "stat_helpers.h"
#include "text_encoding.h"

namespace {

std::string format(const char* format, ...)
{
    char text[256];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    return text;
}

// The law's quantile by walking up from one spin, with nothing of the program's arithmetic: the
// first k where the share above, (1 - p)^k, is down to 1 - q. A share that reaches it to within
// rounding counts as reaching it, as it does exactly at odds 10 and 10 %: (9/10)^1 = 18/20.
Count walked_quantile(double p, double q)
{
    constexpr double kRounding = 1e-12;
    Count k = 1;
    while (std::pow(1 - p, static_cast<double>(k)) > (1 - q) * (1 + kRounding))
        ++k;
    return k;
}

TEST(StatLaw, QuantilesAreTheSmallestSpinCountsThatReachTheShare)
{
    // At 1/200: 139 for the median, as the odds' folklore has it.
    Law law = law_for_odds(200);
    EXPECT_EQ(139, law_quantile(law, 0.5));
    EXPECT_EQ(460, law_quantile(law, 0.1));
    EXPECT_EQ(919, law_quantile(law, 0.01));
    EXPECT_EQ(1379, law_quantile(law, 0.001));
    for (Count odds : {2, 3, 7, 10, 200, 319, 100000}) {
        for (int twentieths = 1; twentieths < 20; ++twentieths) {
            double q = twentieths / 20.0;
            SCOPED_TRACE("1/" + std::to_string(odds) + " at " + std::to_string(q));
            EXPECT_EQ(walked_quantile(1.0 / odds, q), law_quantile(law_for_odds(odds), 1 - q));
        }
    }
}

// The smallest k with (1 - (1 - p)^k)^n >= 1/2, worked out to 50 digits by bisection apart from
// the program. The longest of 10^6 at 1/200 is 2830 as often as not, where n(1 - p)^(k-1) = 1
// would say 2758, which it passes in 63 % of samples; the longest of one is the median, 139.
TEST(StatLaw, LawsLongestIsTheMedianOfTheLongestOfAsManyIntervals)
{
    struct Case {
        double odds;
        Count intervals;
        Count median;
    };
    const Case cases[] = {{200, 1, 139},     {200, 12, 575},      {200, 30000, 2130},
                          {200, 1000000, 2830}, {2, 8, 4},        {2, 9, 4},
                          {319.6, 12, 920},  {319.6, 1000000, 4526}};
    for (const Case& c : cases)
        EXPECT_EQ(c.median, median_longest(law_for_odds(c.odds), c.intervals))
            << c.odds << " " << c.intervals;
}

// Decimal odds, machines' 1/319.6 and 1/99.9: the shares, quantiles and tail rows of the law,
// worked out to 40 digits apart from the program, the tail rows at 1 to 10 times the odds at the
// nearest spin.
TEST(StatLaw, DecimalOddsGiveTheLawOfThatChance)
{
    Law law = law_for_odds(319.6);
    EXPECT_DOUBLE_EQ(319.6, law_mean(law));
    EXPECT_NEAR(319.0996082730281, law_standard_deviation(law), 1e-12);
    EXPECT_EQ(222, law_quantile(law, 0.5));
    EXPECT_EQ(735, law_quantile(law, 0.1));
    EXPECT_EQ(1470, law_quantile(law, 0.01));
    EXPECT_EQ(2205, law_quantile(law, 0.001));
    EXPECT_EQ((std::vector<Count>{320, 639, 959, 1278, 1598, 2237, 3196}), tail_lengths(law, {}));
    EXPECT_NEAR(0.36799444, share_longer_than(law, 319), 1e-8);
    EXPECT_NEAR(0.0044834015e-2, share_longer_than(law, 3195), 1e-12);
    EXPECT_EQ((std::vector<Count>{100, 200, 300, 400, 500, 699, 999}),
              tail_lengths(law_for_odds(99.9), {}));
}

// The odds as given, without the noise of their binary form, and figures too long for their room
// in the exponent form that fits it, also beyond the range of a double.
TEST(StatText, WritesOddsAsGivenAndFiguresInTheirRoom)
{
    struct Odds {
        double odds;
        const char* text;
    };
    const Odds odds[] = {{200, "200"},         {319.6, "319.6"},    {99.9, "99.9"},
                         {1.0001, "1.0001"},   {2.5, "2.5"},        {12345.6789, "12345.6789"},
                         {1e9, "1000000000"}, {999999999.9999, "999999999.9999"}};
    for (const Odds& o : odds)
        EXPECT_EQ(o.text, odds_text(o.odds));
    struct Figure {
        std::string text;
        std::string expected;
    };
    const Figure figures[] = {
        {fitted("1234567.89", 1234567.89, 10), "1234567.89"},
        {fitted("12345678.90", 12345678.9, 10), "1.235e+07"},
        {fitted("9.22e+18", 9.22e18, 9), "9.22e+18"},
        {fitted_count(9223372036854775807, 9), "9.223e+18"},
        {fitted_count(9223372036854775807, 8), "9.22e+18"},
        {fitted_count(9223372036854775807, 19), "9223372036854775807"},
        {exponent_form(4.8949e217, 9), "4.89e+217"},
        // 1 / 0.995^149999, which no double holds, and far beyond.
        {fitted_power_of_ten(149999 * -std::log10(0.995), 10), "3.433e+326"},
        {fitted_power_of_ten(149999 * -std::log10(0.995), 9), "3.43e+326"},
        {fitted_power_of_ten(326.9999999, 9), "1.00e+327"},
        {fitted_power_of_ten(4e12 + 0.5, 9), "3e+4000000000000"},
        {one_in_power_of_ten(149999 * -std::log10(0.995), 9), "1 / 3.43e+326"},
        {one_in(2.718281828, 9, 2), "1 /      2.72"},
        {one_in(1234567890, 9, 2), "1 / 1.235e+09"},
        {one_in(4.8949e217, 9, 2), "1 / 4.89e+217"},
        {one_in(9.79e219, 11, 0), "1 /  9.790e+219"},
        {one_in(std::numeric_limits<double>::infinity(), 9, 2), "---"},
    };
    for (const Figure& f : figures)
        EXPECT_EQ(f.expected, f.text);
}

// The exact 95 % interval of the chance of a hit against Clopper and Pearson's worked out to 30
// digits apart from the program, by bisection on the binomial tails summed term by term:
// drawone -s12 -w30000, 30000 hits in 5985942 spins, one hit in 97 spins, and 600 in 122054.
TEST(StatStatistics, HitChanceIsTheExactIntervalOfClopperAndPearson)
{
    struct Case {
        Count hits;
        Count spins;
        double highest_odds;  // 1 / the interval's highest chance
        double lowest_odds;
    };
    const Case cases[] = {{30000, 5985942, 197.2917366, 201.8029631},
                          {1, 97, 17.82399211, 3831.795372},
                          {600, 122054, 187.8170266, 220.6927602}};
    for (const Case& c : cases) {
        HitChance chance = hit_chance(c.hits, c.spins);
        EXPECT_DOUBLE_EQ(static_cast<double>(c.hits) / static_cast<double>(c.spins), chance.observed);
        EXPECT_NEAR(c.highest_odds, 1 / chance.highest, 1e-6 * c.highest_odds) << c.hits;
        EXPECT_NEAR(c.lowest_odds, 1 / chance.lowest, 1e-6 * c.lowest_odds) << c.hits;
    }
    // Hits on every spin: the highest chance is 1, the lowest 0.025^(1/n).
    HitChance every = hit_chance(4, 4);
    EXPECT_EQ(1, every.highest);
    EXPECT_NEAR(std::pow(0.025, 0.25), every.lowest, 1e-12);
}

// The odds lines of a report and of each side of a comparison, the player's way, with whether the
// law's odds lie inside the interval: drawone -s12 -w30000 against 1/200 and 1/319.6, and
// drawone -s1 -n2200, whose 12 hits took 2161 spins and whose file states 39 more, as 1/183.33
// (to 30 digits apart from the program, 1/105.1681 to 1/354.4184) where its intervals alone
// would say 1/180.08.
TEST(StatReport, WritesTheRunsOddsWithTheirInterval)
{
    struct Case {
        double odds;
        Heading name;
        Count hits;
        Count spins;
        std::string lines;
    };
    const Case cases[] = {
        {200, Heading{"", 0}, 30000, 5985942,
         "　当り確率：1/199.53（95%の範囲：1/197.29～1/201.80）\n"
         "　理論の1/200はこの範囲に入ります.\n"},
        {319.6, Heading{"", 0}, 30000, 5985942,
         "　当り確率：1/199.53（95%の範囲：1/197.29～1/201.80）\n"
         "　理論の1/319.6はこの範囲に入りません.\n"},
        {200, heading<"Ｂ">(), 30000, 5985942,
         "　Ｂの当り確率：1/199.53（95%の範囲：1/197.29～1/201.80）\n"
         "　理論の1/200はＢの範囲に入ります.\n"},
        {200, Heading{"", 0}, 12, 2161 + 39,
         "　当り確率：1/183.33（95%の範囲：1/105.17～1/354.42）\n"
         "　理論の1/200はこの範囲に入ります.\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(to_build_encoding(c.lines), written([&](std::FILE* out) {
                      write_run_odds(out, law_for_odds(c.odds), c.name, c.hits, c.spins);
                  }));
}

// Chi-square tables give these upper points.
TEST(StatLaw, ChiSquarePValuesMatchTheTables)
{
    struct Case {
        double chi_square;
        int degrees_of_freedom;
        double p_value;
    };
    const Case cases[] = {{30.1435, 19, 0.05}, {36.1909, 19, 0.01}, {27.2036, 19, 0.10},
                          {18.3377, 19, 0.50}, {3.8415, 1, 0.05},   {0, 19, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.p_value, chi_square_p_value(c.chi_square, c.degrees_of_freedom), 5e-5)
            << c.chi_square;
}

// The lap's own figures, worked out plainly from its tabled counts: the mean and deviation of
// all its intervals, the smallest k that the given share of them reaches, and the share at or
// above each tail row's start.
struct LapFigures {
    double mean = 0;
    double deviation = 0;
    std::vector<Count> quantiles;
    std::vector<double> tail_shares;
};

LapFigures lap_figures(const LapTable& lap, const std::vector<Count>& tail_lengths)
{
    LapFigures figures;
    double n = static_cast<double>(lap.hits);
    figures.mean = static_cast<double>(lap.spins) / n;
    double squares = 0;
    for (Count k = 1; k <= lap.longest; ++k)
        squares += static_cast<double>(lap.counts[k]) * (static_cast<double>(k) - figures.mean) *
                   (static_cast<double>(k) - figures.mean);
    figures.deviation = std::sqrt(squares / n);
    for (double share : {0.5, 0.9, 0.99, 0.999}) {
        Count k = 0;
        for (Count reached = 0; static_cast<double>(reached) < share * n;)
            reached += lap.counts[++k];
        figures.quantiles.push_back(k);
    }
    for (Count at_least : tail_lengths) {
        Count count = 0;
        for (Count k = at_least; k <= lap.longest; ++k)
            count += lap.counts[k];
        figures.tail_shares.push_back(static_cast<double>(count) / n);
    }
    return figures;
}

// The generator's column beside the ideal law, as in the golden
// report_twelve_hits_with_cycle_and_named_tail.txt: the figures of every interval of one lap of
// drawone's cycle, with the longest the generator can give, and its share of each tail row of the
// sample's report, also of a row the user names.
TEST(StatStatistics, FiguresOfTheGeneratorsLawAreThoseOfItsWholeLap)
{
    const LapTable& tabled = kLapTables[0];
    const std::vector<Count> lengths = {200, 400, 600, 800, 1000, 1400, 1500, 2000};
    LapFigures figures = lap_figures(tabled, lengths);
    Statistics lap =
        compute_statistics(law_for_odds(200), lap_law(Program::drawone).counts, {1500});
    EXPECT_EQ(tabled.hits, lap.intervals);
    EXPECT_EQ(tabled.spins, lap.spins);
    EXPECT_DOUBLE_EQ(figures.mean, lap.mean);
    // The report's deviation is over n - 1, the lap's over n: apart by a part in twenty million.
    EXPECT_NEAR(figures.deviation, lap.standard_deviation, 1e-7 * figures.deviation);
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i)
        EXPECT_EQ(figures.quantiles[i], lap.quantiles[i]) << kQuantilesPerMille[i];
    EXPECT_EQ(tabled.longest, lap.longest);
    ASSERT_EQ(lengths.size(), lap.tail.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_EQ(lengths[i], lap.tail[i].at_least);
        EXPECT_NEAR(figures.tail_shares[i], lap.tail[i].observed_share, 1e-12) << lengths[i];
    }
}

// What the generator's column is: every interval of one lap of drawone's cycle and the longest
// the generator can give; or, without one program's runs, why it is left out.
TEST(StatReport, SaysWhatTheGeneratorsColumnIsOrWhyItIsLeftOut)
{
    LapLaw lap = lap_law(Program::drawone);
    struct Case {
        CycleReport cycle;
        std::string note;
    };
    const Case cases[] = {
        {{CycleColumn::shown, &lap},
         "　周期＝drawoneの乱数の全周期（はまり10485760個）\n"
         "　この乱数の出す最大はまりは3376回です.\n"},
        {{CycleColumn::both_programs, nullptr},
         "　drawoneとdrawtwoの記録をまとめたので周期の分布は出しません.\n"},
        {{CycleColumn::runs_unknown, nullptr}, "　種を決められない記録があり、周期の分布は出しません.\n"},
        {{CycleColumn::not_replayed, nullptr}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(to_build_encoding(c.note),
                  written([&](std::FILE* out) { write_cycle_note(out, c.cycle); }));
}

// What a file shows of its run: its layout and totals, its hits, where its last hit fell, and
// where the run ended, where the file states it (-1 where it does not).
struct ShownRun {
    Layout layout = Layout::none;
    bool totals = false;
    bool whole = true;
    Count hits = 0;
    Count spins_at_last_hit = 0;
    Count end_spins = -1;
};

FileRun named_run(const char* name, Seed seed, std::uint64_t outputs, const ShownRun& shown)
{
    FileRun file;
    file.name = name;
    file.replayed = true;
    file.runs = 1;
    file.seed = seed;
    file.outputs = outputs;
    file.shown = {shown.layout, shown.totals, shown.whole};
    file.hits = shown.hits;
    file.last_hit_spins = shown.spins_at_last_hit;
    file.spins_stated = shown.end_spins >= 0;
    file.spins = file.spins_stated ? shown.end_spins : shown.spins_at_last_hit;
    return file;
}

// A list of 5000 hits that ended at its last hit, at spin 1000000.
const ShownRun kListOf5000 = {.layout = Layout::list, .hits = 5000, .spins_at_last_hit = 1000000};

// Each file's run: a copy, the hits shared with a file before it, a run longer than the cycle, a
// short file that several runs of each program fit.
TEST(StatReport, NamesEachFilesRunAndWhatItShares)
{
    FileRun several;
    several.name = "short.txt";
    several.replayed = true;
    several.runs = 448;
    several.runs_of_program = {235, 213};
    FileRun empty;
    empty.name = "empty.txt";
    empty.replayed = true;
    FileRun brief = named_run("brief.txt", 9, 1 << 12,
                              {.layout = Layout::brief, .totals = true, .hits = 2500,
                               .spins_at_last_hit = 500000, .end_spins = 500000});
    brief.program = Program::drawtwo;
    brief.intervals_replayed = true;
    const std::vector<RunNote> notes = {
        {named_run("a.txt", 4464, 1 << 20, kListOf5000), "", 5000, {}, false},
        {named_run("b.txt", 4464, 1 << 10, kListOf5000), "a.txt", 5, {}, false},
        {named_run("c.txt", 1235, 1 << 21, kListOf5000), "", 10000, {{"a.txt", 340}}, false},
        {named_run("d.txt", 7, (std::uint64_t{3} << 30), kListOf5000), "", 15000000,
         {{"a.txt", 5000}, {"c.txt", 10000}}, true},
        {several, "", 1, {}, false},
        {empty, "", 0, {}, false},
        {brief, "", 2500, {}, false},
    };
    EXPECT_EQ(to_build_encoding("　実行：a.txt　drawone -s4464 -w5000（周期の0.048828%）\n"
                                "　実行：b.txt　a.txtと同じ実行です（大当り5回、重ねて数えません）\n"
                                "　実行：c.txt　drawone -s1235 -w5000（周期の0.097656%）\n"
                                "　実行：c.txt　大当り340回はa.txtと同じです（重ねて数えません）\n"
                                "　実行：d.txt　drawone -s7 -w5000（周期の150.000000%）\n"
                                "　実行：d.txt　大当り5000回はa.txtと同じです（重ねて数えません）\n"
                                "　実行：d.txt　大当り10000回はc.txtと同じです（重ねて数えません）\n"
                                "　実行：d.txt　周期より長い実行です（一周分だけ数えます）\n"
                                "　実行：short.txt　448通りの種に合います（drawone 235、drawtwo 213）\n"
                                "　実行：empty.txt　使える結果の行がありません\n"
                                "　実行：brief.txt　drawtwo -s9 -w2500 -b（周期の0.000191%、はまりは再生）\n"),
              written([&](std::FILE* out) { write_runs(out, notes); }));
}

// A run line wider than the report puts the name on a line of its own and what is said under it,
// broken before an aside where that is wider too; a name wider than the line stays whole.
TEST(StatReport, WrapsARunLineWiderThanTheReport)
{
    const std::string name20(20, 'n');
    const std::string long_copy = std::string(60, 'c') + ".txt";
    const std::string name90(90, 'w');
    struct Case {
        RunNote note;
        std::string lines;
    };
    const Case cases[] = {
        // 80 columns exactly, and one more.
        {{named_run(name20.c_str(), 4, 1, kListOf5000), "a.txt", 5, {}, false},
         "　実行：" + name20 + "　a.txtと同じ実行です（大当り5回、重ねて数えません）\n"},
        {{named_run((name20 + "x").c_str(), 4, 1, kListOf5000), "a.txt", 5, {}, false},
         "　実行：" + name20 + "x\n"
         "　　　　a.txtと同じ実行です（大当り5回、重ねて数えません）\n"},
        {{named_run("b.txt", 4, 1, kListOf5000), long_copy, 5, {}, false},
         "　実行：b.txt\n"
         "　　　　" + long_copy + "と同じ実行です\n"
         "　　　　（大当り5回、重ねて数えません）\n"},
        {{named_run(name90.c_str(), 4, 1, kListOf5000), "a.txt", 5, {}, false},
         "　実行：" + name90 + "\n"
         "　　　　a.txtと同じ実行です（大当り5回、重ねて数えません）\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(to_build_encoding(c.lines),
                  written([&](std::FILE* out) { write_runs(out, {c.note}); }));
}

// The command that writes a file again from what the file shows: -n where it shows spins after
// the last hit, else -w of the hits, whatever stopped the run; -l without -m and -i, -b with its
// totals. A run stopped past what -n or -w holds, and a file cut off before its run's end, are
// written again by no command.
TEST(StatReport, NamesTheCommandThatWritesTheFileAgain)
{
    struct Case {
        ShownRun shown;
        std::string lines;
    };
    const Case cases[] = {
        {{.layout = Layout::list_hits_running, .hits = 30000, .spins_at_last_hit = 5985942},
         "　実行：f.txt　drawone -s12 -w30000 -m -i（周期の0.000024%）\n"},
        // A list cut by -n2200 ends at its last hit: -w writes it alike.
        {{.layout = Layout::list_running, .hits = 12, .spins_at_last_hit = 2161},
         "　実行：f.txt　drawone -s12 -w12 -i（周期の0.000024%）\n"},
        {{.layout = Layout::list_hits, .totals = true, .hits = 12, .spins_at_last_hit = 2161,
          .end_spins = 2200},
         "　実行：f.txt　drawone -s12 -n2200 -m -t（周期の0.000024%）\n"
         "　実行：f.txt　総回転数2200（最後の大当りの後に39回）\n"},
        {{.layout = Layout::list, .totals = true, .hits = 12, .spins_at_last_hit = 2161,
          .end_spins = 2161},
         "　実行：f.txt　drawone -s12 -w12 -t（周期の0.000024%）\n"},
        // A padded last row shows the end without the totals.
        {{.layout = Layout::table, .hits = 12, .spins_at_last_hit = 2161, .end_spins = 2200},
         "　実行：f.txt　drawone -s12 -n2200 -l（周期の0.000024%）\n"
         "　実行：f.txt　総回転数2200（最後の大当りの後に39回）\n"},
        {{.layout = Layout::table, .totals = true, .hits = 12, .spins_at_last_hit = 2161,
          .end_spins = 2161},
         "　実行：f.txt　drawone -s12 -w12 -l -t（周期の0.000024%）\n"},
        // A brief run of no hit is its totals alone.
        {{.layout = Layout::none, .totals = true, .hits = 0, .spins_at_last_hit = 0, .end_spins = 150},
         "　実行：f.txt　drawone -s12 -n150 -b（周期の0.000024%）\n"
         "　実行：f.txt　総回転数150（大当りなし）\n"},
        {{.layout = Layout::brief, .totals = true, .hits = 5000, .spins_at_last_hit = 2147480000,
          .end_spins = 2147483647},
         "　実行：f.txt　drawone -s12 -n2147483647 -b（周期の0.000024%）\n"
         "　実行：f.txt　総回転数2147483647（最後の大当りの後に3647回）\n"},
        {{.layout = Layout::brief, .totals = true, .hits = 5000, .spins_at_last_hit = 2147480000,
          .end_spins = 2147483648},
         "　実行：f.txt　drawone -s12 -b（周期の0.000024%）\n"
         "　実行：f.txt\n"
         "　　　　2147483648回転で止まった実行です\n"
         "　　　　（-nは2147483647回転までで、同じ結果を書くコマンドはありません）\n"
         "　実行：f.txt　総回転数2147483648（最後の大当りの後に3648回）\n"},
        {{.layout = Layout::brief, .totals = true, .hits = 2147483648, .spins_at_last_hit = 429496729600,
          .end_spins = 429496729600},
         "　実行：f.txt　drawone -s12 -b（周期の0.000024%）\n"
         "　実行：f.txt\n"
         "　　　　大当り2147483648回で止まった実行です\n"
         "　　　　（-wは2147483647回までで、同じ結果を書くコマンドはありません）\n"},
        {{.layout = Layout::brief, .whole = false, .hits = 3000, .spins_at_last_hit = 600000},
         "　実行：f.txt　drawone -s12 -b（周期の0.000024%）\n"
         "　実行：f.txt　途中で切れた記録です（同じ結果を書くコマンドはありません）\n"},
        {{.layout = Layout::list, .whole = false, .hits = 12, .spins_at_last_hit = 2161},
         "　実行：f.txt　drawone -s12（周期の0.000024%）\n"
         "　実行：f.txt　途中で切れた記録です（同じ結果を書くコマンドはありません）\n"},
    };
    for (const Case& c : cases) {
        std::vector<RunNote> notes = {{named_run("f.txt", 12, 512, c.shown), "", 1, {}, false}};
        EXPECT_EQ(to_build_encoding(c.lines),
                  written([&](std::FILE* out) { write_runs(out, notes); }));
    }
}

// A file that states its spins, by its totals or a padded last row, has them said where they go
// on past its last hit, and only there: a run to its last hit needs no word.
TEST(StatReport, SaysHowFarAFilesStatedSpinsGoPastItsLastHit)
{
    auto run = [](const char* name, bool stated, Count spins, Count last_hit_spins) {
        FileRun file;
        file.name = name;
        file.replayed = true;
        file.runs = 1;
        file.seed = 5;
        file.outputs = 102400;
        file.shown = {.layout = Layout::list, .totals = stated};
        file.hits = 486;
        file.spins_stated = stated;
        file.spins = spins;
        file.last_hit_spins = last_hit_spins;
        return RunNote{file, "", 486, {}, false};
    };
    const std::vector<RunNote> notes = {run("n.txt", true, 100000, 99878),
                                        run("w.txt", true, 99878, 99878),
                                        run("list.txt", false, 99878, 99878)};
    EXPECT_EQ(to_build_encoding("　実行：n.txt　drawone -s5 -n100000 -t（周期の0.004768%）\n"
                                "　実行：n.txt　総回転数100000（最後の大当りの後に122回）\n"
                                "　実行：w.txt　drawone -s5 -w486 -t（周期の0.004768%）\n"
                                "　実行：list.txt　drawone -s5 -w486（周期の0.004768%）\n"),
              written([&](std::FILE* out) { write_runs(out, notes); }));
}

// The verdict in words at each level, beside the test that settles it: below 1 %, from 1 % up to
// 5 %, and from 5 % on, for a sample against the law and for two samples; none for a p-value that
// could not be worked out, and a note where there are too few intervals for the test.
TEST(StatReport, SaysInWordsAtWhichLevelsTheSampleDeparts)
{
    struct Case {
        bool has_test;
        FitTest test;
        const Verdicts* verdicts;
        std::string text;
    };
    const Case cases[] = {
        {true, {20.08, 5, 0.0012}, &kFitVerdicts,
         "\n判定：1%水準でも5%水準でも、理論の分布からずれています.\n"
         "カイ二乗＝20.08（自由度5）　p＝0.0012\n"},
        {true, {12.38, 5, 0.0299}, &kFitVerdicts,
         "\n判定：5%水準では理論の分布からずれていますが、1%水準ではそうとは言えません.\n"
         "カイ二乗＝12.38（自由度5）　p＝0.0299\n"},
        {true, {15.70, 19, 0.6775}, &kFitVerdicts,
         "\n判定：5%水準でも1%水準でも、理論の分布からずれているとは言えません.\n"
         "カイ二乗＝15.70（自由度19）　p＝0.6775\n"},
        // At the levels themselves the sample departs no more.
        {true, {36.19, 19, 0.01}, &kFitVerdicts,
         "\n判定：5%水準では理論の分布からずれていますが、1%水準ではそうとは言えません.\n"
         "カイ二乗＝36.19（自由度19）　p＝0.0100\n"},
        {true, {30.14, 19, 0.05}, &kHomogeneityVerdicts,
         "\n判定：5%水準でも1%水準でも、ＡとＢの分布が違っているとは言えません.\n"
         "カイ二乗＝30.14（自由度19）　p＝0.0500\n"},
        {true, {40.00, 19, 0.003}, &kHomogeneityVerdicts,
         "\n判定：1%水準でも5%水準でも、ＡとＢの分布は違っています.\n"
         "カイ二乗＝40.00（自由度19）　p＝0.0030\n"},
        {true, {31.00, 19, 0.04}, &kHomogeneityVerdicts,
         "\n判定：5%水準ではＡとＢの分布は違っていますが、1%水準ではそうとは言えません.\n"
         "カイ二乗＝31.00（自由度19）　p＝0.0400\n"},
        {true, {std::nan(""), 19, std::nan("")}, &kFitVerdicts, "\nカイ二乗＝nan（自由度19）　p＝nan\n"},
        {false, {}, &kFitVerdicts, "\nカイ二乗検定にははまりが100個以上必要です.\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(to_build_encoding(c.text), written([&](std::FILE* out) {
                      write_conclusion(out, c.has_test, c.test, *c.verdicts);
                  })) << c.test.p_value;
}

// The regularized upper incomplete gamma Q(a, x) from the series of the lower one, the
// textbook way: the chi-square test's p-value is Q(degrees / 2, chi-square / 2).
double upper_gamma_share(double a, double x)
{
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < 1000; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return 1 - sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Pearson's chi-square over the bins cut at the law's 5 %, 10 %, ... 95 % quantiles, with the
// edges walked to and the expected counts from the law's survival function.
double chi_square_of(const std::vector<Count>& sample, double p)
{
    std::vector<Count> edges;
    for (int j = 1; j < 20; ++j)
        edges.push_back(walked_quantile(p, j / 20.0));
    double n = static_cast<double>(sample.size());
    double chi_square = 0;
    for (std::size_t bin = 0; bin <= edges.size(); ++bin) {
        Count low = bin == 0 ? 0 : edges[bin - 1];
        Count high = bin == edges.size() ? INT64_MAX : edges[bin];
        double observed = static_cast<double>(std::count_if(
            sample.begin(), sample.end(), [&](Count k) { return k > low && k <= high; }));
        double expected = n * (std::pow(1 - p, static_cast<double>(low)) -
                               (bin == edges.size() ? 0 : std::pow(1 - p, static_cast<double>(high))));
        chi_square += (observed - expected) * (observed - expected) / expected;
    }
    return chi_square;
}

// Every figure of the report of that sample, computed here from the sample itself.
TEST(StatStatistics, AgreeWithTheTestsOwnComputationOfALargeSample)
{
    const double p = 1.0 / 200;
    std::vector<Count> sample = sample_of_law(p, 2000);
    std::vector<Count> sorted = sample;
    std::sort(sorted.begin(), sorted.end());
    double n = static_cast<double>(sample.size());
    Count spins = 0;
    for (Count k : sample)
        spins += k;
    double mean = static_cast<double>(spins) / n;
    double squares = 0;
    for (Count k : sample)
        squares += (static_cast<double>(k) - mean) * (static_cast<double>(k) - mean);

    const std::vector<Count> named_tails = {1500, 3000};
    Statistics statistics = compute_statistics(law_for_odds(200), counts_of(sample), named_tails);
    EXPECT_EQ(2000, statistics.intervals);
    EXPECT_EQ(spins, statistics.spins);
    EXPECT_DOUBLE_EQ(mean, statistics.mean);
    EXPECT_TRUE(statistics.has_deviation);
    EXPECT_NEAR(std::sqrt(squares / (n - 1)), statistics.standard_deviation, 1e-9);
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i) {
        Count per_mille = kQuantilesPerMille[i];
        std::size_t rank = static_cast<std::size_t>(per_mille) * sorted.size();
        EXPECT_EQ(sorted[(rank + 999) / 1000 - 1], statistics.quantiles[i]) << per_mille;
        EXPECT_EQ(walked_quantile(p, static_cast<double>(per_mille) / 1000),
                  statistics.law_quantiles[i])
            << per_mille;
    }
    EXPECT_EQ(sorted.back(), statistics.longest);
    // The law's longest of 2000 is at or below the median in at least half the samples.
    Count median = 1;
    while (std::pow(1 - std::pow(1.0L - p, static_cast<long double>(median)), 2000.0L) < 0.5L)
        ++median;
    EXPECT_EQ(median, statistics.law_median_longest);
    // The longest of n reaches L unless all n stay below it.
    long double below = 1 - std::pow(1.0L - p, static_cast<long double>(sorted.back() - 1));
    EXPECT_NEAR(static_cast<double>(1 - std::pow(below, 2000.0L)), statistics.longest_chance, 1e-12);
    std::vector<Count> lengths = {200, 400, 600, 800, 1000, 1400, 1500, 2000, 3000};
    ASSERT_EQ(lengths.size(), statistics.tail.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        Count at_least = lengths[i];
        Count count =
            std::count_if(sample.begin(), sample.end(), [&](Count k) { return k >= at_least; });
        const TailRow& row = statistics.tail[i];
        EXPECT_EQ(at_least, row.at_least);
        EXPECT_EQ(count, row.count) << at_least;
        EXPECT_DOUBLE_EQ(static_cast<double>(count) / n, row.observed_share) << at_least;
        EXPECT_NEAR(std::pow(1 - p, static_cast<double>(at_least - 1)), row.law_share, 1e-12)
            << at_least;
    }
    double chi_square = chi_square_of(sample, p);
    EXPECT_TRUE(statistics.has_fit);
    EXPECT_EQ(19, statistics.fit.degrees_of_freedom);
    EXPECT_NEAR(chi_square, statistics.fit.chi_square, 1e-9);
    EXPECT_NEAR(upper_gamma_share(9.5, chi_square / 2), statistics.fit.p_value, 1e-9);
}

// At odds 2 the twenty quantiles fall on only five spin counts: the bins between are empty for
// the law and the data alike, and only the six that remain count. Intervals 1 to 6, twenty each:
// P(1) = 1/2, P(2) = 1/4, P(3) = 1/8, P(4) = 1/16, P(5) = 1/32, P(6 or more) = 1/32, so of 120
// the law expects 60, 30, 15, 7.5, 3.75 and 3.75.
TEST(StatReport, MergesTheBinsOfASmallOdds)
{
    std::vector<Count> sample;
    for (Count k = 1; k <= 6; ++k)
        sample.insert(sample.end(), 20, k);
    const double expected_counts[] = {60, 30, 15, 7.5, 3.75, 3.75};
    double chi_square = 0;
    for (double expected : expected_counts)
        chi_square += (20 - expected) * (20 - expected) / expected;
    Statistics statistics = compute_statistics(law_for_odds(2), counts_of(sample));
    EXPECT_TRUE(statistics.has_fit);
    EXPECT_EQ(5, statistics.fit.degrees_of_freedom);
    EXPECT_DOUBLE_EQ(chi_square, statistics.fit.chi_square);
    EXPECT_NEAR(upper_gamma_share(2.5, chi_square / 2), statistics.fit.p_value, 1e-9);
}

// Pearson's test of homogeneity worked out here from the table of the two samples' counts in the
// bins cut at the law's twentieths: each count is expected in proportion to its sample's size.
FitTest homogeneity_of(const std::vector<Count>& first, const std::vector<Count>& second, double p)
{
    std::vector<Count> edges = {0};
    for (int j = 1; j < 20; ++j)
        edges.push_back(walked_quantile(p, j / 20.0));
    edges.push_back(INT64_MAX);
    auto in_bin = [&](const std::vector<Count>& sample, std::size_t bin) {
        return static_cast<double>(std::count_if(sample.begin(), sample.end(), [&](Count k) {
            return k > edges[bin] && k <= edges[bin + 1];
        }));
    };
    double first_size = static_cast<double>(first.size());
    double all = first_size + static_cast<double>(second.size());
    FitTest test;
    int bins = 0;
    for (std::size_t bin = 0; bin + 1 < edges.size(); ++bin) {
        double a = in_bin(first, bin);
        double b = in_bin(second, bin);
        if (a + b == 0)
            continue;
        ++bins;
        double expected_a = (a + b) * first_size / all;
        double expected_b = (a + b) - expected_a;
        test.chi_square += (a - expected_a) * (a - expected_a) / expected_a +
                           (b - expected_b) * (b - expected_b) / expected_b;
    }
    test.degrees_of_freedom = bins - 1;
    test.p_value = upper_gamma_share(test.degrees_of_freedom / 2.0, test.chi_square / 2);
    return test;
}

// Two samples of the law pass; a sample of 1/150 beside one of 1/200 does not, though each is
// compared over the bins of 1/200.
TEST(StatStatistics, TestsWhetherTwoSamplesComeFromOneLaw)
{
    const double p = 1.0 / 200;
    struct Case {
        std::vector<Count> first;
        std::vector<Count> second;
        bool from_one_law;
    };
    const Case cases[] = {
        {sample_of_law(p, 2000, 1), sample_of_law(p, 3000, 2), true},
        {sample_of_law(p, 2000, 3), sample_of_law(1.0 / 150, 2000, 4), false},
    };
    for (const Case& c : cases) {
        FitTest expected = homogeneity_of(c.first, c.second, p);
        FitTest test = compute_homogeneity(law_for_odds(200), counts_of(c.first), counts_of(c.second));
        EXPECT_EQ(19, test.degrees_of_freedom);
        EXPECT_NEAR(expected.chi_square, test.chi_square, 1e-9);
        EXPECT_NEAR(expected.p_value, test.p_value, 1e-9);
        EXPECT_EQ(c.from_one_law, test.p_value >= 0.05) << test.p_value;
    }
}

TEST(StatHistogram, ListsEveryValueWithTheLawsCount)
{
    // 1/2: of three intervals the law expects 1.5 of 1 spin, 0.75 of 2 and 0.375 of 3.
    Law half = law_for_odds(2);
    EXPECT_EQ("interval\tobserved\texpected\n"
              "1\t2\t1.5\n"
              "2\t0\t0.75\n"
              "3\t1\t0.375\n",
              written([&](std::FILE* out) { write_histogram(out, half, counts_of({1, 3, 1})); }));

    // drawone -s1 -w12 at 1/200, and an interval beyond the table of short ones; a row the law
    // expects less than 10^-9 of is left out unless a value was read there.
    std::vector<Count> intervals = kOneSeedOneIntervals;
    intervals.push_back(70000);
    std::string expected = "interval\tobserved\texpected\n";
    for (Count k = 1; k <= 70000; ++k) {
        Count observed = std::count(intervals.begin(), intervals.end(), k);
        double law_count = 13 * std::pow(0.995, static_cast<double>(k - 1)) / 200;
        if (observed > 0 || law_count >= 1e-9)
            expected += format("%lld\t%lld\t%.6g\n", k, observed, law_count);
    }
    Law law = law_for_odds(200);
    EXPECT_EQ(expected,
              written([&](std::FILE* out) { write_histogram(out, law, counts_of(intervals)); }));

    // One interval of 10^12 spins: the rows the law reaches, then that one. Into a buffer of a
    // fixed size, which a table of a row for every spin would fill and stop at.
    expected = "interval\tobserved\texpected\n";
    for (Count k = 1; std::pow(0.995, static_cast<double>(k - 1)) / 200 >= 1e-9; ++k)
        expected += format("%lld\t0\t%.6g\n", k, std::pow(0.995, static_cast<double>(k - 1)) / 200);
    expected += "1000000000000\t1\t0\n";
    EXPECT_EQ(expected, written_within(4 * expected.size(), [&](std::FILE* out) {
                  write_histogram(out, law, counts_of({1'000'000'000'000}));
              }));
}

// The column `cycle`: what drawtwo's lap expects of as many intervals, nothing beyond its longest.
// The rows are those of the ideal law's reach, down to 10^-9, and the values read.
TEST(StatHistogram, ListsTheGeneratorsCountBesideTheLaws)
{
    const LapTable& tabled = kLapTables[1];
    LapLaw lap = lap_law(Program::drawtwo);
    std::vector<Count> intervals = {1, tabled.longest + 2};
    std::string expected = "interval\tobserved\texpected\tcycle\n";
    for (Count k = 1; k <= tabled.longest + 2; ++k) {
        Count observed = std::count(intervals.begin(), intervals.end(), k);
        double law = 2 * std::pow(0.995, static_cast<double>(k - 1)) / 200;
        if (law < 1e-9 && observed == 0)
            continue;
        double cycle = k <= tabled.longest
                           ? 2 * static_cast<double>(tabled.counts[k]) / static_cast<double>(tabled.hits)
                           : 0;
        expected += format("%lld\t%lld\t%.6g\t%.6g\n", k, observed, law, cycle);
    }
    Law law = law_for_odds(200);
    EXPECT_EQ(expected, written([&](std::FILE* out) {
                  write_histogram(out, law, counts_of(intervals), &lap);
              }));
}

// The bins a table in bins of `width` spins has, worked out here from the law's shares of each
// bin, (1 - p)^(first-1) (1 - (1 - p)^width), up to the bin of the longest interval read.
std::string binned_histogram_of(const std::vector<Count>& intervals, double p, Count width)
{
    std::string expected = "interval\tinterval_to\tobserved\texpected\n";
    Count longest = *std::max_element(intervals.begin(), intervals.end());
    double n = static_cast<double>(intervals.size());
    for (Count first = 1; first <= longest; first += width) {
        Count observed = std::count_if(intervals.begin(), intervals.end(), [&](Count interval) {
            return interval >= first && interval < first + width;
        });
        double law = n * std::pow(1 - p, static_cast<double>(first - 1)) *
                     -std::expm1(static_cast<double>(width) * std::log1p(-p));
        expected += format("%lld\t%lld\t%lld\t%.6g\n", first, first + width - 1, observed, law);
    }
    return expected;
}

// A table of more rows than the bound groups its intervals in bins of 1, 2 or 5 times a power of
// ten spins, the least that keeps it within; a width asked for is kept while it does.
TEST(StatHistogram, GroupsTheIntervalsInBinsPastTheMostRows)
{
    Law half = law_for_odds(2);
    std::vector<Count> values;
    for (Count k = 1; k <= kMostHistogramRows; ++k)
        values.push_back(k);
    IntervalCounts at_most = counts_of(values);
    EXPECT_EQ(1, histogram_bin_width(half, at_most, 1));
    values.push_back(kMostHistogramRows + 1);
    IntervalCounts one_more = counts_of(values);
    EXPECT_EQ(2, histogram_bin_width(half, one_more, 1));
    EXPECT_EQ(5, histogram_bin_width(half, one_more, 5));

    // At 1/2, 1, 3, 1 in bins of 2: the law expects 3 x 3/4 of 1 or 2 spins, a quarter as many of
    // 3 or 4.
    EXPECT_EQ("interval\tinterval_to\tobserved\texpected\n1\t2\t2\t2.25\n3\t4\t1\t0.5625\n",
              written([&](std::FILE* out) {
                  write_histogram(out, half, counts_of({1, 3, 1}), nullptr, 2);
              }));
}

// 1000 intervals at 1/10^9 span some 7 x 10^9 spins, a row each: 150 GB. In bins of 100000 spins
// the table has some 70000 rows, each bin up to the longest interval's within the law's reach.
// Into a buffer of a fixed size, which a table of a row for every spin would fill and stop at.
TEST(StatHistogram, GroupsAHugeRangeIntoATableOfAFewMegabytes)
{
    constexpr double p = 1e-9;
    std::vector<Count> intervals = sample_of_law(p, 1000);
    std::string expected = binned_histogram_of(intervals, p, 100'000);
    EXPECT_EQ(expected, written_within(2 * expected.size(), [&](std::FILE* out) {
                  write_histogram(out, law_for_odds(1'000'000'000), counts_of(intervals));
              }));
}

}  // namespace
