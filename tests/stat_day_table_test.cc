// The day's table as drawstat writes it, from figures made up here: the shapes the golden reports
// do not show (the law's column alone, files not replayed, every way a file is placed or not) and
// the widest figures, within 80 columns. The figures themselves are checked in stat_day_test.cc.
#include "stat/output/day_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "stat/output/text_cells.h"
#include "stat_helpers.h"
#include "text_encoding.h"

namespace {

constexpr int kTerminalColumns = 80;

FileRun named_run(const char* name, Program program, Seed seed, Count spins)
{
    FileRun run;
    run.name = name;
    run.replayed = true;
    run.runs = 1;
    run.program = program;
    run.seed = seed;
    run.spins = spins;
    return run;
}

// The law alone at other odds, its chances at either end, and files that were not replayed.
DayFigures law_alone()
{
    DayFigures figures;
    figures.spins = 10;
    figures.odds = 2;
    figures.tails = {2, 4, 11};
    figures.law = {0.0009765625, 5, {2, 5, 8}, {0.99999999, 0.0000001, 0}};
    figures.file_runs = DayFileRuns::not_replayed;
    return figures;
}

// The longest day, both programs' columns, and a file each way: placed, too short, unnamed,
// empty.
DayFigures longest_day_with_files()
{
    DayFigures figures;
    figures.spins = 10000000;
    figures.odds = 200;
    figures.tails = {200, 1000000};
    figures.law = {1e-300, 50000, {49632, 50000, 50368}, {1, 0.25}};
    figures.seeds_counted = true;
    figures.seeds[0] = {0, 50000.25, {49630, 50000, 50370}, {1, 0.2501}};
    figures.seeds[1] = {1.0 / 65536, 49999.5, {49633, 49999, 50369}, {65535.0 / 65536, 0}};
    figures.file_runs = DayFileRuns::replayed;
    FileDay placed;
    placed.run = named_run("week.txt", Program::drawtwo, 65535, 10000000);
    placed.placement = DayPlacement::placed;
    placed.hits = 50368;
    placed.longest = 10000000;
    placed.law_at_most_hits = 0.95;
    placed.law_spell_at_least = 1e-300;
    placed.seeds_at_most_hits = 62260.0 / 65536;
    placed.seeds_spell_at_least = 0;
    FileDay short_run;
    short_run.run = named_run("today.txt", Program::drawone, 1, 2161);
    short_run.run.shown.layout = Layout::list;
    short_run.run.hits = 12;
    short_run.run.last_hit_spins = 2161;
    short_run.placement = DayPlacement::run_too_short;
    FileDay unnamed;
    unnamed.run.name = "one_hit.txt";
    FileDay empty;
    empty.run.name = "empty.txt";
    empty.placement = DayPlacement::no_results;
    figures.files = {placed, short_run, unnamed, empty};
    return figures;
}

struct TableCase {
    DayFigures figures;
    std::string expected;
};

TEST(DayTable, WritesTheWholeTableOfEachShape)
{
    // A chance shows as none or certain only when it is: so a chance of the law that rounds to
    // 0.000 % or 100.000 % says less than or more than, and a share of days, which is exact, shows
    // as it is.
    const TableCase cases[] = {
        {law_alone(),
         "1日10回転の当りとはまり（当り確率1/2）\n"
         "\n"
         "　1日＝新しく始めた実行の最初の10回転（終わりに続くはまりも数えます）\n"
         "　drawone・drawtwoの種の1日は、その当り確率1/200のときだけ出します.\n"
         "\n"
         "                                 理論\n"
         "当りなしの日                   0.098%\n"
         "当り回数の平均                   5.00\n"
         "当り回数の5%点                      2\n"
         "当り回数の50%点                     5\n"
         "当り回数の95%点                     8\n"
         "はまり2回以上の日           99.999%超\n"
         "はまり4回以上の日          0.001%未満\n"
         "はまり11回以上の日             0.000%\n"
         "\n"
         "　実行を再生しないので、ファイルの1日は出しません.\n"},
        {longest_day_with_files(),
         "1日10000000回転の当りとはまり（当り確率1/200）\n"
         "\n"
         "　1日＝新しく始めた実行の最初の10000000回転（終わりに続くはまりも数えます）\n"
         "　drawone・drawtwo＝種65536通りの1日（-sS -n10000000、S＝0から65535）の割合\n"
         "\n"
         "                                 理論      drawone      drawtwo\n"
         "当りなしの日               0.001%未満       0.000%       0.002%\n"
         "当り回数の平均               50000.00     50000.25     49999.50\n"
         "当り回数の5%点                  49632        49630        49633\n"
         "当り回数の50%点                 50000        50000        49999\n"
         "当り回数の95%点                 50368        50370        50369\n"
         "はまり200回以上の日          100.000%     100.000%      99.998%\n"
         "はまり1000000回以上の日       25.000%      25.010%       0.000%\n"
         "\n"
         "　week.txt（drawtwo -s65535 -n10000000）：当り50368回、最長のはまり10000000回\n"
         "当り50368回以下の日           95.000%                   95.001%\n"
         "はまり10000000回以上の日   0.001%未満                    0.000%\n"
         "\n"
         "　today.txt（drawone -s1 -w12）：2161回転で、1日の10000000回転に足りません.\n"
         "\n"
         "　one_hit.txt：種が一つに決まらないので、1日は出しません.\n"
         "\n"
         "　empty.txt：使える結果の行がないので、1日は出しません.\n"},
    };
    for (const TableCase& c : cases) {
        std::string table = from_build_encoding(
            written([&](std::FILE* out) { write_day_table(out, c.figures); }));
        EXPECT_EQ(c.expected, table);
        std::istringstream lines(table);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(display_width(line.c_str()), kTerminalColumns) << line;
    }
}

}  // namespace
