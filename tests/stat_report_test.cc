// The law, the statistics and the texts drawstat writes: whole reports and whole histograms for
// small samples, with every figure worked out by hand or by the test's own plain computation.
#include "stat/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stat/cycle_law.h"
#include "stat/cycle_tables.h"
#include "stat/law.h"
#include "stat/statistics.h"
#include "stat_helpers.h"
#include "text_encoding.h"

namespace {

// The report as drawstat writes it, with its histogram in text.
std::string report_of(Count odds, const std::vector<Count>& intervals,
                      const std::vector<Count>& named_tails = {})
{
    Law law = law_for_odds(odds);
    IntervalCounts counts = counts_of(intervals);
    Statistics statistics = compute_statistics(law, counts, named_tails);
    ReportNotes notes;
    notes.plotted = &counts;
    return written([&](std::FILE* out) { write_report(out, law, statistics, notes); });
}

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

TEST(StatLaw, ExpectedLongestIsWhereTheCountOfLongerOnesFallsToOne)
{
    struct Case {
        Count odds;
        Count intervals;
        Count expected;
    };
    // k = 1 + ln n / -ln(1 - p), rounded up: 1 + ln 12 / 0.0050125 = 496.7, and so on.
    const Case cases[] = {{200, 1, 1}, {200, 12, 497}, {200, 100000, 2298}, {2, 8, 4}, {2, 9, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, expected_longest(law_for_odds(c.odds), c.intervals))
            << c.odds << " " << c.intervals;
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

// The histogram in text of drawone -s1 -w12 at 1/200.
const std::string kTwelveHitsTextPlot =
    "はまり（回転）と度数（対数目盛、#が実測、|が理論）\n"
    "  1-100 ################################################|# 5\n"
    "101-200 #####################################|#            3\n"
    "201-300 ###############           |                        1\n"
    "301-400 ###############|                                   1\n"
    "401-500 ####|#########################                     2\n";

// drawone -s1 -w12. By hand: 2161 spins, mean 180.08, the sample's standard deviation 155.60;
// sorted 6 33 39 44 97 135 155 195 252 310 424 471, so the median (the 6th) is 135, 90 % (the
// 11th) 424, 99 % and 99.9 % (the 12th) 471; four intervals reach 200, two 400, none 600. The
// law: mean 200, deviation sqrt(0.995) x 200 = 199.50, P(>= 200) = 0.995^199 = 36.880 %.
TEST(StatReport, ShowsTheFiguresBesideTheLawAndSaysWhenThereAreTooFewForTheTest)
{
    const std::string expected =
        "はまりの分布（当り確率1/200の理論値と比較）\n"
        "\n"
        "　はまり数：12\n"
        "　総回転数：2161\n"
        "\n"
        "                  実測       理論\n"
        "平均はまり      180.08     200.00\n"
        "標準偏差        155.60     199.50\n"
        "中央値             135        139\n"
        "90%点              424        460\n"
        "99%点              471        919\n"
        "99.9%点            471       1379\n"
        "最大はまり         471        497\n"
        "　理論では、はまり12個の最大が471回以上になる確率は69.74%です.\n"
        "\n"
        "はまり           回数   実測割合   理論割合\n"
        "  200回以上         4    33.333%    36.880%\n"
        "  400回以上         2    16.667%    13.533%\n"
        "  600回以上         0     0.000%     4.966%\n"
        "  800回以上         0     0.000%     1.822%\n"
        " 1000回以上         0     0.000%     0.669%\n"
        " 1400回以上         0     0.000%     0.090%\n"
        " 2000回以上         0     0.000%     0.004%\n"
        "\n"
        "はまり           実測頻度      理論頻度    実測回転頻度    理論回転頻度\n"
        "  200回以上 1 /      3.00 1 /      2.71 1 /         540 1 /         542\n"
        "  400回以上 1 /      6.00 1 /      7.39 1 /        1080 1 /        1478\n"
        "  600回以上           --- 1 /     20.14             --- 1 /        4027\n"
        "  800回以上           --- 1 /     54.87             --- 1 /       10975\n"
        " 1000回以上           --- 1 /    149.53             --- 1 /       29907\n"
        " 1400回以上           --- 1 /   1110.48             --- 1 /      222096\n"
        " 2000回以上           --- 1 /  22473.03             --- 1 /     4494606\n"
        "\n" +
        kTwelveHitsTextPlot +
        "\n"
        "カイ二乗検定にははまりが100個以上必要です.\n";
    EXPECT_EQ(to_build_encoding(expected),
              report_of(200, kOneSeedOneIntervals));
}

// The report of drawone -s1 -w12 as above, with these notes and tail rows.
std::string report_with(ReportNotes notes, const std::vector<Count>& named_tails = {})
{
    Law law = law_for_odds(200);
    IntervalCounts counts = counts_of(kOneSeedOneIntervals);
    Statistics statistics = compute_statistics(law, counts, named_tails);
    notes.plotted = &counts;
    return written([&](std::FILE* out) { write_report(out, law, statistics, notes); });
}

std::string report_with_cycle(const CycleReport& cycle, const std::vector<Count>& named_tails = {})
{
    ReportNotes notes;
    notes.cycle = cycle;
    return report_with(notes, named_tails);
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

LapFigures lap_figures(const CycleLaw& lap, const std::vector<Count>& tail_lengths)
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

// The generator's law is a third column, its intervals over the whole cycle, with the longest the
// generator can give, and its share of each tail row, also of a row the user names; Pearson's
// test stays against the ideal law.
TEST(StatReport, ShowsTheGeneratorsLawBesideTheIdealOne)
{
    LapLaw lap = lap_law(Program::drawone);
    const char* const quantile_rows[] = {
        "中央値             135        139",
        "90%点              424        460",
        "99%点              471        919",
        "99.9%点            471       1379",
    };
    // Each row's count and shares of the sample and the ideal law, and its frequencies.
    struct TailTexts {
        Count at_least;
        const char* shares;
        const char* frequencies;
    };
    const TailTexts tail_rows[] = {
        {200, "  200回以上         4    33.333%    36.880%",
         "  200回以上 1 /      3.00 1 /      2.71 1 /         540 1 /         542"},
        {400, "  400回以上         2    16.667%    13.533%",
         "  400回以上 1 /      6.00 1 /      7.39 1 /        1080 1 /        1478"},
        {600, "  600回以上         0     0.000%     4.966%",
         "  600回以上           --- 1 /     20.14             --- 1 /        4027"},
        {800, "  800回以上         0     0.000%     1.822%",
         "  800回以上           --- 1 /     54.87             --- 1 /       10975"},
        {1000, " 1000回以上         0     0.000%     0.669%",
         " 1000回以上           --- 1 /    149.53             --- 1 /       29907"},
        {1400, " 1400回以上         0     0.000%     0.090%",
         " 1400回以上           --- 1 /   1110.48             --- 1 /      222096"},
        {1500, " 1500回以上         0     0.000%     0.055%",
         " 1500回以上           --- 1 /   1833.17             --- 1 /      366633"},
        {2000, " 2000回以上         0     0.000%     0.004%",
         " 2000回以上           --- 1 /  22473.03             --- 1 /     4494606"},
    };
    constexpr Count kNamed = 1500;
    for (const std::vector<Count>& named_tails : {std::vector<Count>{}, std::vector<Count>{kNamed}}) {
        SCOPED_TRACE(named_tails.size());
        std::vector<const TailTexts*> shown;
        std::vector<Count> lengths;
        for (const TailTexts& row : tail_rows)
            if (row.at_least != kNamed || !named_tails.empty()) {
                shown.push_back(&row);
                lengths.push_back(row.at_least);
            }
        LapFigures figures = lap_figures(kCycleLaws[0], lengths);
        std::string expected =
            "はまりの分布（当り確率1/200の理論値と比較）\n"
            "\n"
            "　はまり数：12\n"
            "　総回転数：2161\n"
            "\n"
            "                  実測       理論       周期\n" +
            format("平均はまり      180.08     200.00 %10.2f\n", figures.mean) +
            format("標準偏差        155.60     199.50 %10.2f\n", figures.deviation);
        for (std::size_t i = 0; i < std::size(quantile_rows); ++i)
            expected += format("%s %10lld\n", quantile_rows[i], figures.quantiles[i]);
        expected +=
            "最大はまり         471        497       3376\n"
            "　周期＝drawoneの乱数の全周期（はまり10485760個）\n"
            "　この乱数の出す最大はまりは3376回です.\n"
            "　理論では、はまり12個の最大が471回以上になる確率は69.74%です.\n"
            "\n"
            "はまり           回数   実測割合   理論割合   周期割合\n";
        for (std::size_t i = 0; i < shown.size(); ++i)
            expected += format("%s%11s\n", shown[i]->shares,
                               format("%.3f%%", figures.tail_shares[i] * 100).c_str());
        expected += "\n"
                    "はまり           実測頻度      理論頻度    実測回転頻度    理論回転頻度\n";
        for (const TailTexts* row : shown)
            expected += std::string(row->frequencies) + "\n";
        expected += "\n" + kTwelveHitsTextPlot + "\n" + "カイ二乗検定にははまりが100個以上必要です.\n";
        EXPECT_EQ(to_build_encoding(expected),
                  report_with_cycle({CycleColumn::shown, &lap}, named_tails));
    }
}

// Without one program's runs the column is left out, and the report says why.
TEST(StatReport, SaysWhyTheGeneratorsLawIsLeftOut)
{
    struct Case {
        CycleColumn column;
        std::string note;
    };
    const Case cases[] = {
        {CycleColumn::both_programs, "　drawoneとdrawtwoの記録をまとめたので周期の分布は出しません.\n"},
        {CycleColumn::runs_unknown, "　種を決められない記録があり、周期の分布は出しません.\n"},
        {CycleColumn::not_replayed, ""},
    };
    const std::string without = report_of(200, kOneSeedOneIntervals);
    const std::string last_row = to_build_encoding("最大はまり         471        497\n");
    ASSERT_NE(std::string::npos, without.find(last_row));
    for (const Case& c : cases) {
        std::string expected = without;
        expected.insert(without.find(last_row) + last_row.size(), to_build_encoding(c.note));
        EXPECT_EQ(expected, report_with_cycle({c.column, nullptr})) << c.note;
    }
}

// Each file's run: a copy, the hits shared with a file before it, a run longer than the cycle.
TEST(StatReport, NamesEachFilesRunAndWhatItShares)
{
    auto run = [](const char* name, Seed seed, std::uint64_t outputs) {
        FileRun file;
        file.name = name;
        file.replayed = true;
        file.runs = 1;
        file.seed = seed;
        file.outputs = outputs;
        return file;
    };
    FileRun several;
    several.name = "short.txt";
    several.replayed = true;
    several.runs = 6;
    const std::vector<RunNote> notes = {
        {run("a.txt", 4464, 1 << 20), "", 5000, {}, false},
        {run("b.txt", 4464, 1 << 10), "a.txt", 5, {}, false},
        {run("c.txt", 1235, 1 << 21), "", 10000, {{"a.txt", 340}}, false},
        {run("d.txt", 7, (std::uint64_t{3} << 30)), "", 15000000, {{"a.txt", 5000}, {"c.txt", 10000}}, true},
        {several, "", 1, {}, false},
    };
    ReportNotes report_notes;
    report_notes.runs = notes;
    std::string report = report_with(report_notes);
    std::string expected = report_of(200, kOneSeedOneIntervals);
    expected.insert(expected.find(to_build_encoding("　総回転数：2161\n")) +
                        to_build_encoding("　総回転数：2161\n").size(),
                    to_build_encoding("　実行：a.txt　drawone -s4464（周期の0.048828%）\n"
                                      "　実行：b.txt　a.txtと同じ実行です（大当り5回、重ねて数えません）\n"
                                      "　実行：c.txt　drawone -s1235（周期の0.097656%）\n"
                                      "　実行：c.txt　大当り340回はa.txtと同じです（重ねて数えません）\n"
                                      "　実行：d.txt　drawone -s7（周期の150.000000%）\n"
                                      "　実行：d.txt　大当り5000回はa.txtと同じです（重ねて数えません）\n"
                                      "　実行：d.txt　大当り10000回はc.txtと同じです（重ねて数えません）\n"
                                      "　実行：d.txt　周期より長い実行です（一周分だけ数えます）\n"
                                      "　実行：short.txt　6通りの種に合います\n"));
    EXPECT_EQ(expected, report);
}

// A single interval has no standard deviation.
TEST(StatReport, ShowsNoDeviationForASingleInterval)
{
    const std::string expected =
        "はまりの分布（当り確率1/2の理論値と比較）\n"
        "\n"
        "　はまり数：1\n"
        "　総回転数：3\n"
        "\n"
        "                  実測       理論\n"
        "平均はまり        3.00       2.00\n"
        "標準偏差           ---       1.41\n"
        "中央値               3          1\n"
        "90%点                3          4\n"
        "99%点                3          7\n"
        "99.9%点              3         10\n"
        "最大はまり           3          1\n"
        "　理論では、はまり1個の最大が3回以上になる確率は25.00%です.\n"
        "\n"
        "はまり           回数   実測割合   理論割合\n"
        "    2回以上         1   100.000%    50.000%\n"
        "    4回以上         0     0.000%    12.500%\n"
        "    6回以上         0     0.000%     3.125%\n"
        "    8回以上         0     0.000%     0.781%\n"
        "   10回以上         0     0.000%     0.195%\n"
        "   14回以上         0     0.000%     0.012%\n"
        "   20回以上         0     0.000%     0.000%\n"
        "\n"
        "はまり           実測頻度      理論頻度    実測回転頻度    理論回転頻度\n"
        "    2回以上 1 /      1.00 1 /      2.00 1 /           3 1 /           4\n"
        "    4回以上           --- 1 /      8.00             --- 1 /          16\n"
        "    6回以上           --- 1 /     32.00             --- 1 /          64\n"
        "    8回以上           --- 1 /    128.00             --- 1 /         256\n"
        "   10回以上           --- 1 /    512.00             --- 1 /        1024\n"
        "   14回以上           --- 1 /   8192.00             --- 1 /       16384\n"
        "   20回以上           --- 1 / 524288.00             --- 1 /     1048576\n"
        "\n"
        "はまり（回転）と度数（対数目盛、#が実測、|が理論）\n"
        "  1                                                    0\n"
        "  2                                                    0\n"
        "  3 ################################################## 1\n"
        "\n"
        "カイ二乗検定にははまりが100個以上必要です.\n";
    EXPECT_EQ(to_build_encoding(expected), report_of(2, {3}));
}

// Dry spells the user names join the usual rows in order, a length named twice or among them
// shown once. At 1/2 everything is exact: P(>= k) = 2^-(k-1), once in 2^k spins by the law, and
// of the 5 intervals (12 spins) 2 reach 3, so once in 6 spins. The longest of 5 reaches 5 with
// the chance 1 - (15/16)^5 = 27.58 %. The histogram's rows are one spin wide; the law expects
// 2.5, 1.25 and 0.625 of 1, 2 and 3 spins, and less than half of one beyond, where it has no mark.
TEST(StatReport, ShowsNamedDrySpellsAgainstTheExactLaw)
{
    const std::string expected =
        "はまりの分布（当り確率1/2の理論値と比較）\n"
        "\n"
        "　はまり数：5\n"
        "　総回転数：12\n"
        "\n"
        "                  実測       理論\n"
        "平均はまり        2.40       2.00\n"
        "標準偏差          1.67       1.41\n"
        "中央値               2          1\n"
        "90%点                5          4\n"
        "99%点                5          7\n"
        "99.9%点              5         10\n"
        "最大はまり           5          4\n"
        "　理論では、はまり5個の最大が5回以上になる確率は27.58%です.\n"
        "\n"
        "はまり           回数   実測割合   理論割合\n"
        "    2回以上         3    60.000%    50.000%\n"
        "    3回以上         2    40.000%    25.000%\n"
        "    4回以上         1    20.000%    12.500%\n"
        "    5回以上         1    20.000%     6.250%\n"
        "    6回以上         0     0.000%     3.125%\n"
        "    8回以上         0     0.000%     0.781%\n"
        "   10回以上         0     0.000%     0.195%\n"
        "   14回以上         0     0.000%     0.012%\n"
        "   20回以上         0     0.000%     0.000%\n"
        "\n"
        "はまり           実測頻度      理論頻度    実測回転頻度    理論回転頻度\n"
        "    2回以上 1 /      1.67 1 /      2.00 1 /           4 1 /           4\n"
        "    3回以上 1 /      2.50 1 /      4.00 1 /           6 1 /           8\n"
        "    4回以上 1 /      5.00 1 /      8.00 1 /          12 1 /          16\n"
        "    5回以上 1 /      5.00 1 /     16.00 1 /          12 1 /          32\n"
        "    6回以上           --- 1 /     32.00             --- 1 /          64\n"
        "    8回以上           --- 1 /    128.00             --- 1 /         256\n"
        "   10回以上           --- 1 /    512.00             --- 1 /        1024\n"
        "   14回以上           --- 1 /   8192.00             --- 1 /       16384\n"
        "   20回以上           --- 1 / 524288.00             --- 1 /     1048576\n"
        "\n"
        "はまり（回転）と度数（対数目盛、#が実測、|が理論）\n"
        "  1 ###########################################      | 2\n"
        "  2 ######################     |                       1\n"
        "  3 ######|###############                             1\n"
        "  4                                                    0\n"
        "  5 ######################                             1\n"
        "\n"
        "カイ二乗検定にははまりが100個以上必要です.\n";
    EXPECT_EQ(to_build_encoding(expected), report_of(2, {1, 1, 2, 3, 5}, {3, 5, 4, 4, 2}));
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

// The test's own sample of 2000 at 1/200. Its figures are those the test works out for itself
// below, in the layout of the report for a person at a terminal.
TEST(StatReport, EndsWithTheChiSquareTestOfTheBinsOfTheLaw)
{
    const std::string expected =
        "はまりの分布（当り確率1/200の理論値と比較）\n"
        "\n"
        "　はまり数：2000\n"
        "　総回転数：389379\n"
        "\n"
        "                  実測       理論\n"
        "平均はまり      194.69     200.00\n"
        "標準偏差        192.82     199.50\n"
        "中央値             136        139\n"
        "90%点              442        460\n"
        "99%点              882        919\n"
        "99.9%点           1373       1379\n"
        "最大はまり        1455       1518\n"
        "　理論では、はまり2000個の最大が1455回以上になる確率は74.53%です.\n"
        "\n"
        "はまり           回数   実測割合   理論割合\n"
        "  200回以上       728    36.400%    36.880%\n"
        "  400回以上       259    12.950%    13.533%\n"
        "  600回以上        87     4.350%     4.966%\n"
        "  800回以上        29     1.450%     1.822%\n"
        " 1000回以上        14     0.700%     0.669%\n"
        " 1400回以上         1     0.050%     0.090%\n"
        " 2000回以上         0     0.000%     0.004%\n"
        "\n"
        "はまり           実測頻度      理論頻度    実測回転頻度    理論回転頻度\n"
        "  200回以上 1 /      2.75 1 /      2.71 1 /         535 1 /         542\n"
        "  400回以上 1 /      7.72 1 /      7.39 1 /        1503 1 /        1478\n"
        "  600回以上 1 /     22.99 1 /     20.14 1 /        4476 1 /        4027\n"
        "  800回以上 1 /     68.97 1 /     54.87 1 /       13427 1 /       10975\n"
        " 1000回以上 1 /    142.86 1 /    149.53 1 /       27813 1 /       29907\n"
        " 1400回以上 1 /   2000.00 1 /   1110.48 1 /      389379 1 /      222096\n"
        " 2000回以上           --- 1 /  22473.03             --- 1 /     4494606\n"
        "\n"
        "はまり（回転）と度数（対数目盛、#が実測、|が理論）\n"
        "   1- 100 #################################################| 796\n"
        " 101- 200 ##############################################|    481\n"
        " 201- 300 ##########################################|        302\n"
        " 301- 400 #######################################|           165\n"
        " 401- 500 ###################################|#              120\n"
        " 501- 600 ############################### |                  49\n"
        " 601- 700 #############################|                     35\n"
        " 701- 800 #########################|                         23\n"
        " 801- 900 ######################|                            12\n"
        " 901-1000 ############      |                                3\n"
        "1001-1100 ############## |                                   4\n"
        "1101-1200 ############|                                      3\n"
        "1201-1300 ########|#####                                     4\n"
        "1301-1400 #####|###                                          2\n"
        "1401-1500 #|###                                              1\n"
        "\n"
        "判定：5%水準でも1%水準でも、理論の分布からずれているとは言えません.\n"
        "カイ二乗＝24.86（自由度19）　p＝0.1653\n";
    EXPECT_EQ(to_build_encoding(expected), report_of(200, sample_of_law(1.0 / 200, 2000)));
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
    EXPECT_EQ(static_cast<Count>(std::ceil(1 + std::log(n) / -std::log(1 - p))),
              statistics.expected_longest);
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
    std::string room(4 * expected.size(), '\0');
    std::FILE* out = fmemopen(room.data(), room.size(), "w");
    ASSERT_NE(nullptr, out);
    write_histogram(out, law, counts_of({1'000'000'000'000}));
    long length = std::ftell(out);
    std::fclose(out);
    EXPECT_EQ(expected, room.substr(0, static_cast<std::size_t>(std::max(length, 0L))));
}

// The column `cycle`: what drawtwo's lap expects of as many intervals, nothing beyond its longest.
// The rows are those of the ideal law's reach, down to 10^-9, and the values read.
TEST(StatHistogram, ListsTheGeneratorsCountBesideTheLaws)
{
    const CycleLaw& tabled = kCycleLaws[1];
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

// A sample of the law at 1/2 in its six bins {1} ... {6 or more}, which expect 50 25 12.5 6.25
// 3.125 3.125 of 100 intervals. 65 11 12 6 3 3 gives chi-square 15^2/50 + 14^2/25 + 0.5^2/12.5 +
// 0.25^2/6.25 + 2 x 0.125^2/3.125 = 12.38 with 5 degrees of freedom, between the 5 % point 11.07
// and the 1 % point 15.09; 70 8 10 6 3 3 gives 8 + 11.56 + 0.5 + 0.02 = 20.08, beyond both.
TEST(StatReport, SaysInWordsAtWhichLevelsTheSampleDeparts)
{
    struct Case {
        std::vector<Count> per_value;  // how many intervals of 1, 2, ... spins
        std::string report;
    };
    const Case cases[] = {
        {{65, 11, 12, 6, 3, 3},
         "はまりの分布（当り確率1/2の理論値と比較）\n"
         "\n"
         "　はまり数：100\n"
         "　総回転数：180\n"
         "\n"
         "                  実測       理論\n"
         "平均はまり        1.80       2.00\n"
         "標準偏差          1.32       1.41\n"
         "中央値               1          1\n"
         "90%点                4          4\n"
         "99%点                6          7\n"
         "99.9%点              6         10\n"
         "最大はまり           6          8\n"
         "　理論では、はまり100個の最大が6回以上になる確率は95.82%です.\n"
         "\n"
         "はまり           回数   実測割合   理論割合\n"
         "    2回以上        35    35.000%    50.000%\n"
         "    4回以上        12    12.000%    12.500%\n"
         "    6回以上         3     3.000%     3.125%\n"
         "    8回以上         0     0.000%     0.781%\n"
         "   10回以上         0     0.000%     0.195%\n"
         "   14回以上         0     0.000%     0.012%\n"
         "   20回以上         0     0.000%     0.000%\n"
         "\n"
         "はまり           実測頻度      理論頻度    実測回転頻度    理論回転頻度\n"
         "    2回以上 1 /      2.86 1 /      2.00 1 /           5 1 /           4\n"
         "    4回以上 1 /      8.33 1 /      8.00 1 /          15 1 /          16\n"
         "    6回以上 1 /     33.33 1 /     32.00 1 /          60 1 /          64\n"
         "    8回以上           --- 1 /    128.00             --- 1 /         256\n"
         "   10回以上           --- 1 /    512.00             --- 1 /        1024\n"
         "   14回以上           --- 1 /   8192.00             --- 1 /       16384\n"
         "   20回以上           --- 1 / 524288.00             --- 1 /     1048576\n"
         "\n"
         "はまり（回転）と度数（対数目盛、#が実測、|が理論）\n"
         "  1 ##############################################|### 65\n"
         "  2 ################################       |           11\n"
         "  3 ################################|                  12\n"
         "  4 #########################|                         6\n"
         "  5 ##################|                                3\n"
         "  6 ###########|######                                 3\n"
         "  7     |                                              0\n"
         "\n"
         "判定：5%水準では理論の分布からずれていますが、1%水準ではそうとは言えません.\n"
         "カイ二乗＝12.38（自由度5）　p＝0.0299\n"},
        {{70, 8, 10, 6, 3, 3},
         "はまりの分布（当り確率1/2の理論値と比較）\n"
         "\n"
         "　はまり数：100\n"
         "　総回転数：173\n"
         "\n"
         "                  実測       理論\n"
         "平均はまり        1.73       2.00\n"
         "標準偏差          1.32       1.41\n"
         "中央値               1          1\n"
         "90%点                4          4\n"
         "99%点                6          7\n"
         "99.9%点              6         10\n"
         "最大はまり           6          8\n"
         "　理論では、はまり100個の最大が6回以上になる確率は95.82%です.\n"
         "\n"
         "はまり           回数   実測割合   理論割合\n"
         "    2回以上        30    30.000%    50.000%\n"
         "    4回以上        12    12.000%    12.500%\n"
         "    6回以上         3     3.000%     3.125%\n"
         "    8回以上         0     0.000%     0.781%\n"
         "   10回以上         0     0.000%     0.195%\n"
         "   14回以上         0     0.000%     0.012%\n"
         "   20回以上         0     0.000%     0.000%\n"
         "\n"
         "はまり           実測頻度      理論頻度    実測回転頻度    理論回転頻度\n"
         "    2回以上 1 /      3.33 1 /      2.00 1 /           6 1 /           4\n"
         "    4回以上 1 /      8.33 1 /      8.00 1 /          14 1 /          16\n"
         "    6回以上 1 /     33.33 1 /     32.00 1 /          58 1 /          64\n"
         "    8回以上           --- 1 /    128.00             --- 1 /         256\n"
         "   10回以上           --- 1 /    512.00             --- 1 /        1024\n"
         "   14回以上           --- 1 /   8192.00             --- 1 /       16384\n"
         "   20回以上           --- 1 / 524288.00             --- 1 /     1048576\n"
         "\n"
         "はまり（回転）と度数（対数目盛、#が実測、|が理論）\n"
         "  1 ##############################################|### 70\n"
         "  2 ############################           |           8\n"
         "  3 ##############################  |                  10\n"
         "  4 #########################|                         6\n"
         "  5 ##################|                                3\n"
         "  6 ###########|######                                 3\n"
         "  7     |                                              0\n"
         "\n"
         "判定：1%水準でも5%水準でも、理論の分布からずれています.\n"
         "カイ二乗＝20.08（自由度5）　p＝0.0012\n"},
    };
    for (const Case& c : cases) {
        std::vector<Count> intervals;
        for (std::size_t value = 0; value < c.per_value.size(); ++value)
            intervals.insert(intervals.end(), static_cast<std::size_t>(c.per_value[value]),
                             static_cast<Count>(value + 1));
        EXPECT_EQ(to_build_encoding(c.report), report_of(2, intervals));
    }
}

}  // namespace
