// End-to-end: the built programs, their whole standard output and standard error, and their
// exit status.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "run_program.h"
#include "screen_texts.h"
#include "sgr_screen.h"
#include "text_encoding.h"

namespace {

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawTwo = DRAWTWO_PATH;

std::string name_of(const std::string& program)
{
    return program == kDrawTwo ? "drawtwo" : "drawone";
}

std::string banner(const std::string& program, bool plain)
{
    return banner_text(name_of(program), plain);
}

std::string usage(const std::string& program, bool plain)
{
    return usage_text(name_of(program), plain);
}

const std::string kTableHeader =
    "    1    2    3    4    5    6    7    8    9   10  大当り数   試行回数 平均ﾊﾏﾘ\n"
    "----+----+----+----+----+----+----+----+----+----+ :=======+==========+=======+\n";

// drawtwo -s1 -w12 in the list and the table layouts, and its totals summary.
const std::string kTwoSeedOneList =
    "  127\n   46\n  201\n   78\n   38\n  152\n   23\n  307\n  190\n  483\n  191\n   19\n";
const std::string kTwoSeedOneTable =
    kTableHeader +
    "  127   46  201   78   38  152   23  307  190  483 :      10       1645  164.50\n"
    "  191   19                                         :      12       1855  154.58\n";
const std::string kTwoSeedOneTotals =
    "\n"
    "　総回転数：1855\n"
    "大当り回数：12\n"
    "平均はまり： 154.58\n"
    "最大はまり：483\n";

// drawone -s2 -w1000 -b. The brief line at the thousandth hit prints the double-precision 189.44,
// the summary of the same state the single-precision 189.45.
const std::string kOneSeedTwoBrief =
    "      1000 /     189445 = 1 /  189.44\n"
    "\n"
    "　総回転数：189445\n"
    "大当り回数：1000\n"
    "平均はまり： 189.45\n"
    "最大はまり：1520\n";

}  // namespace

TEST(Program, WritesEachLayoutByteForByte)
{
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        std::string expected;  // standard output, as UTF-8
    };
    const Case cases[] = {
        {kDrawOne, {"-s1", "-w5"}, "   97\n  155\n  135\n   44\n  424\n"},
        {kDrawTwo, {"-s1", "-w5"}, "  127\n   46\n  201\n   78\n   38\n"},
        {kDrawOne, {"-s1", "-w2", "-m"}, "       1    97\n       2   155\n"},
        {kDrawOne, {"-s1", "-w2", "-i"}, "   97         97   97.00\n  155        252  126.00\n"},
        {kDrawTwo, {"-s1", "-w12"}, kTwoSeedOneList},
        {kDrawTwo, {"-s1", "-w12", "-t"}, kTwoSeedOneList + kTwoSeedOneTotals},
        {kDrawTwo, {"-s1", "-w12", "-l"}, kTwoSeedOneTable},
        {kDrawTwo, {"-s1", "-w12", "-l", "-t"}, kTwoSeedOneTable + kTwoSeedOneTotals},
        // The table wins over the brief layout and the list options, in either order.
        {kDrawTwo, {"-s1", "-w12", "-b", "-l"}, kTwoSeedOneTable + kTwoSeedOneTotals},
        {kDrawTwo, {"-s1", "-w12", "-l", "-b"}, kTwoSeedOneTable + kTwoSeedOneTotals},
        {kDrawTwo, {"-s1", "-w12", "-l", "-m", "-i"}, kTwoSeedOneTable},
        {kDrawOne,
         {"-s1", "-w12", "-l"},
         kTableHeader +
             "   97  155  135   44  424  195  310    6   33  471 :      10       1870  187.00\n"
             "   39  252                                         :      12       2161  180.08\n"},
        // Ends on a full row, so no tail follows; the summary's single-precision average prints
        // 187.77 where the double-precision tail of the same state prints 187.78.
        {kDrawOne,
         {"-s4", "-w40", "-l", "-t"},
         kTableHeader +
             "   97   28   41  229  624   53    6   70    8  122 :      10       1278  127.80\n"
             "   62    8  486  133  192  616  170  354   76    1 :      20       3376  168.80\n"
             "   59  318  540  559  116  198   65  185   76  184 :      30       5676  189.20\n"
             "  298  117   40  562   16  284  203  157   69   89 :      40       7511  187.78\n"
             "\n"
             "　総回転数：7511\n"
             "大当り回数：40\n"
             "平均はまり： 187.77\n"
             "最大はまり：624\n"},
        // The last row's tail counts the spins after the last hit.
        {kDrawOne,
         {"-s1", "-n100", "-l", "-t"},
         kTableHeader +
             "   97                                              :       1        100  100.00\n"
             "\n"
             "　総回転数：100\n"
             "大当り回数：1\n"
             "平均はまり： 100.00\n"
             "最大はまり：97\n"},
        // No hit: the header alone, and a summary without an average.
        {kDrawOne,
         {"-s1", "-n50", "-l", "-t"},
         kTableHeader +
             "\n"
             "　総回転数：50\n"
             "大当り回数：0\n"
             "平均はまり：    ---\n"
             "最大はまり：0\n"},
        {kDrawOne, {"-s2", "-w1000", "-b"}, kOneSeedTwoBrief},
        // The brief layout wins over the list options, in either order.
        {kDrawOne, {"-s2", "-w1000", "-m", "-b", "-i"}, kOneSeedTwoBrief},
        // Fewer than 1000 hits: nothing before the summary.
        {kDrawOne,
         {"-s1", "-w12", "-b"},
         "\n"
         "　総回転数：2161\n"
         "大当り回数：12\n"
         "平均はまり： 180.08\n"
         "最大はまり：471\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "-p");
        ProgramResult result = run_program(c.program, arguments);
        std::string joined;
        for (const std::string& argument : arguments)
            joined += " " + argument;
        EXPECT_EQ(to_build_encoding(c.expected), result.out) << c.program << joined;
        EXPECT_EQ(banner(c.program, true) + completion_text(true), result.err) << c.program << joined;
        EXPECT_EQ(0, result.status) << c.program << joined;
    }
}

TEST(Program, ColoursTheScreenTextsReadablyUnlessPlain)
{
    ProgramResult one = run_program(kDrawOne, {"-s1", "-w2", "-m", "-i"});
    EXPECT_EQ("       1    97         97   97.00\n"
              "       2   155        252  126.00\n",
              one.out);
    EXPECT_EQ(banner(kDrawOne, false) + completion_text(false), one.err);
    EXPECT_EQ("", sgr_screen::hidden_text_as_printed(one.err));
    EXPECT_EQ(0, one.status);

    ProgramResult two = run_program(kDrawTwo, {"-s1", "-w2"});
    EXPECT_EQ(banner(kDrawTwo, false) + completion_text(false), two.err);
    EXPECT_EQ("", sgr_screen::hidden_text_as_printed(two.err));

    // -p anywhere among the options makes the banner of a normal run plain.
    ProgramResult plain = run_program(kDrawTwo, {"-s1", "-w5", "/P"});
    EXPECT_EQ(banner(kDrawTwo, true) + completion_text(true), plain.err);
}

TEST(Program, UnknownOptionPrintsBannerAndUsageAndEndsWithStatusOne)
{
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        bool plain;
    };
    const Case cases[] = {
        {kDrawOne, {"-x"}, false},
        {kDrawTwo, {"-"}, false},
        {kDrawOne, {"/"}, false},
        {kDrawTwo, {"-s1", "-5"}, false},
        {kDrawOne, {"-p", "-q"}, true},
        {kDrawTwo, {"-q", "-p"}, false},  // only a -p before the unknown option counts
    };
    for (const Case& c : cases) {
        ProgramResult result = run_program(c.program, c.arguments);
        EXPECT_EQ("", result.out) << c.arguments.back();
        EXPECT_EQ(banner(c.program, c.plain) + usage(c.program, c.plain), result.err)
            << c.arguments.back();
        EXPECT_EQ("", sgr_screen::hidden_text_as_printed(result.err)) << c.arguments.back();
        EXPECT_EQ(1, result.status) << c.arguments.back();
    }
}

TEST(Program, OnlyTheLowSixteenBitsOfTheSeedCount)
{
    struct Pair {
        std::string seed;
        std::string other;
        bool same;  // whether the two runs must be identical
    };
    const Pair pairs[] = {
        {"-s70000", "-s4464", true},
        {"-s-1", "-s65535", true},
        {"-s65537", "-s1", true},
        // Bits 8 and 15 reach the generator: a seed cut to fewer bits would run these alike.
        {"-s0", "-s256", false},
        {"-s0", "-s32768", false},
    };
    for (const Pair& pair : pairs)
        for (const std::string& program : {kDrawOne, kDrawTwo}) {
            ProgramResult first = run_program(program, {pair.seed, "-w30", "-m", "-i"});
            ProgramResult second = run_program(program, {pair.other, "-w30", "-m", "-i"});
            ASSERT_EQ(0, first.status) << pair.seed;
            ASSERT_EQ(0, second.status) << pair.other;
            ASSERT_FALSE(first.out.empty()) << pair.seed;
            EXPECT_EQ(pair.same, first.out == second.out) << pair.seed << " " << pair.other;
        }
}

TEST(Program, DefaultsToAHundredThousandSpinsSeededFromTheClock)
{
    std::time_t before = std::time(nullptr);
    ProgramResult result = run_program(kDrawTwo, {"-t"});
    std::time_t after = std::time(nullptr);
    EXPECT_EQ(0, result.status);
    bool matched = false;
    for (std::time_t seed = before; seed <= after && !matched; ++seed)
        matched = result.out ==
                  run_program(kDrawTwo, {"-t", "-n100000", "-s" + std::to_string(seed)}).out;
    EXPECT_TRUE(matched) << "no seed between " << before << " and " << after << " gives this run";
}

TEST(Program, MergedOutputKeepsTheOrderOfTheWrites)
{
    EXPECT_EQ(banner(kDrawOne, true) + "   97\n  155\n" + completion_text(true),
              run_program_merged(kDrawOne, {"-p", "-s1", "-w2"}));
}
