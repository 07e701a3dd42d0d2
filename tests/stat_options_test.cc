// The command line of drawstat, read the GNU way.
#include "stat/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "text_encoding.h"

namespace {

// What a command line came to, in one line, so that each case compares as a whole.
std::string describe(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    std::string program = "drawstat";
    argv.push_back(program.data());
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    StatCommandLine line = read_stat_command_line(static_cast<int>(argv.size() - 1), argv.data());
    switch (line.request) {
    case StatRequest::help:
        return "help";
    case StatRequest::version:
        return "version";
    case StatRequest::bad_command_line:
        return "bad: " + line.error;
    default:
        break;
    }
    char odds[32];
    std::snprintf(odds, sizeof odds, "%.14g", line.options.odds);
    std::string out = std::string("odds ") + odds;
    for (Count tail : line.options.tails)
        out += ", tail " + std::to_string(tail);
    if (line.options.histogram)
        out += ", histogram";
    if (line.options.bin_width != 0)
        out += ", bins of " + std::to_string(line.options.bin_width);
    if (!line.options.text_plot)
        out += ", no plot";
    if (line.options.numbers)
        out += ", numbers";
    if (!line.options.replay)
        out += ", no replay";
    for (const char* file : line.options.compared_files)
        out += ", compared " + std::string(file);
    if (line.options.svg_path != nullptr)
        out += ", svg " + std::string(line.options.svg_path);
    if (line.options.day_spins != 0)
        out += ", day " + std::to_string(line.options.day_spins);
    for (const char* file : line.options.files)
        out += ", file " + std::string(file);
    return out;
}

// What is said of an odds that is no decimal of at most four places in the range.
std::string refused_odds(const std::string& value)
{
    return "bad: --odds の値 '" + value + "' は1.0001から1000000000までの小数点以下4桁までの数ではありません";
}

TEST(StatOptions, ReadsLongOptionsAmongTheFiles)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "odds 200"},
        {{"run1.txt", "run2.txt"}, "odds 200, file run1.txt, file run2.txt"},
        {{"-"}, "odds 200, file -"},
        {{"--odds=400", "--histogram", "--svg=plot.svg"}, "odds 400, histogram, svg plot.svg"},
        {{"run.txt", "--odds", "2"}, "odds 2, file run.txt"},
        {{"--odds=1000000000"}, "odds 1000000000"},
        // Abbreviations, as getopt_long allows while they are unambiguous.
        {{"--hist", "--sv=p.svg"}, "odds 200, histogram, svg p.svg"},
        {{"--", "--odds=3"}, "odds 200, file --odds=3"},
        {{"run.txt", "--help", "--bogus"}, "help"},
        {{"--version"}, "version"},
        {{"-h"}, "help"},
        {{"--tail=1500"}, "odds 200, tail 1500"},
        {{"--tail=1500,3000", "--tail", "1"}, "odds 200, tail 1500, tail 3000, tail 1"},
        {{"--no-plot", "--numbers", "data.txt"}, "odds 200, no plot, numbers, file data.txt"},
        {{"--no-r", "run.txt"}, "odds 200, no replay, file run.txt"},
        // --no-plot and --no-replay share the prefix, which then names neither.
        {{"--no"}, "bad: 不明なオプション '--no'"},
        {{"--histogram", "--bin-width=1000000000000"}, "odds 200, histogram, bins of 1000000000000"},
        {{"--bin", "1", "--histogram"}, "odds 200, histogram, bins of 1"},
        {{"--histogram", "--bin-width=0"},
         "bad: --bin-width の値 '0' は1から1000000000000までの整数ではありません"},
        {{"--histogram", "--bin-width=1000000000001"},
         "bad: --bin-width の値 '1000000000001' は1から1000000000000までの整数ではありません"},
        {{"--bin-width=10"}, "bad: --bin-width は --histogram とだけ使えます"},
        // One sample or several on each side: --compare names the files of the first.
        {{"--compare", "a.txt", "b.txt"}, "odds 200, compared a.txt, file b.txt"},
        {{"--compare=a1.txt", "--compare=a2.txt", "b1.txt", "b2.txt"},
         "odds 200, compared a1.txt, compared a2.txt, file b1.txt, file b2.txt"},
        {{"--compare=a.txt"}, "odds 200, compared a.txt"},
        {{"--compare=-", "b.txt"}, "odds 200, compared -, file b.txt"},
        // Decimal odds as machines state them, to four decimals, from just above 1.
        {{"--odds=319.6"}, "odds 319.6"},
        {{"--odds=99.9"}, "odds 99.9"},
        {{"--odds=1.0001"}, "odds 1.0001"},
        {{"--odds=2.5000"}, "odds 2.5"},
        {{"--odds=999999999.9999"}, "odds 999999999.9999"},
        {{"--odds=1000000000.0000"}, "odds 1000000000"},
        {{"--odds=1"}, refused_odds("1")},
        {{"--odds=1.0000"}, refused_odds("1.0000")},
        {{"--odds=1.00015"}, refused_odds("1.00015")},
        {{"--odds=200."}, refused_odds("200.")},
        {{"--odds=.5"}, refused_odds(".5")},
        {{"--odds=1e3"}, refused_odds("1e3")},
        {{"--odds=+200"}, refused_odds("+200")},
        {{"--odds="}, refused_odds("")},
        {{"--odds=1000000000.0001"}, refused_odds("1000000000.0001")},
        {{"--odds=99999999999999999999999"}, refused_odds("99999999999999999999999")},
        {{"--tail=0"},
         "bad: --tail の値 '0' は1から1000000000000までの整数をコンマで区切ったものではありません"},
        {{"--tail=1500,"},
         "bad: --tail の値 '1500,' は1から1000000000000までの整数をコンマで区切ったものではありません"},
        {{"--tail=1000000000001"},
         "bad: --tail の値 '1000000000001' は1から1000000000000までの整数をコンマで区切ったものではありません"},
        {{"--odds"}, "bad: オプション '--odds' には値が必要です"},
        {{"--svg="}, "bad: --svg にはファイル名が必要です"},
        {{"--histogram=yes"}, "bad: オプション '--histogram=yes' は値を取りません"},
        {{"--bogus"}, "bad: 不明なオプション '--bogus'"},
        {{"--h"}, "bad: 不明なオプション '--h'"},
        {{"-x"}, "bad: 不明なオプション '-x'"},
        {{"-mi"}, "bad: 不明なオプション '-m'"},
        // Arguments are shown escaped as the report shows names: an escape sequence in one
        // must not act on the terminal that reads the message.
        {{"--\033]0;title\a"}, "bad: 不明なオプション '--\\033]0;title\\007'"},
        {{"-\033[2J"}, "bad: 不明なオプション '-\\033'"},
        {{"--a\\b\xFF"}, "bad: 不明なオプション '--a\\\\b\\xFF'"},
        {{"--histogram=\033[2J"}, "bad: オプション '--histogram=\\033[2J' は値を取りません"},
        {{"--odds=2\n00"}, refused_odds("2\\n00")},
        {{"--day=\r1"}, "bad: --day の値 '\\r1' は1から10000000までの整数ではありません"},
        {{"--compare=a.txt", "--histogram", "b.txt"}, "bad: --compare と --histogram は同時に使えません"},
        {{"--compare=a.txt", "--svg=p.svg", "b.txt"}, "bad: --compare と --svg は同時に使えません"},
        {{"--compare=a.txt", "-"}, "odds 200, compared a.txt, file -"},
        {{"--compare=-", "-"}, "bad: 標準入力は比較する一方の側でしか読めません"},
        {{"--compare=-"}, "bad: 標準入力は比較する一方の側でしか読めません"},
        // A day alone, or its table added to the report of the files; a comparison names no
        // runs to place among the days, and the table is no histogram.
        {{"--day=3000"}, "odds 200, day 3000"},
        {{"--day", "1", "--odds=320", "--tail=5000"}, "odds 320, tail 5000, day 1"},
        {{"--day=10000000", "--svg=p.svg", "run.txt"},
         "odds 200, svg p.svg, day 10000000, file run.txt"},
        {{"--day=0"}, "bad: --day の値 '0' は1から10000000までの整数ではありません"},
        {{"--day=10000001"}, "bad: --day の値 '10000001' は1から10000000までの整数ではありません"},
        {{"--day=3e3"}, "bad: --day の値 '3e3' は1から10000000までの整数ではありません"},
        {{"--day=3000", "--compare=a.txt", "b.txt"}, "bad: --compare と --day は同時に使えません"},
        {{"--day=3000", "--histogram", "run.txt"}, "bad: --day と --histogram は同時に使えません"},
        {{"--day=3000", "--svg=p.svg"}, "bad: --day だけでは --svg に描くはまりがありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(to_build_encoding(c.expected), describe(c.arguments));
    }
}

}  // namespace
