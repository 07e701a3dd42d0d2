/*
 * Checks how command-line arguments become options. scan passes a case's arguments to
 * scan_command_line in argv form with fixed defaults, and describe flattens the result into one
 * line of text, so a table row is just arguments and an expected string. The value reader is also
 * tested on its own, and the last test applies settle_layout to the scanned options.
 */
#include "front/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Scan {
    CommandLine line;
    std::vector<std::string> arguments;  // keeps the strings alive for log_file_name
};

Scan scan(std::vector<std::string> arguments)
{
    Scan result;
    result.arguments = std::move(arguments);
    // Takes the argv[0] slot. It has to go in before the pointers below are collected, since
    // inserting moves the strings and would leave earlier c_str() pointers dangling.
    result.arguments.insert(result.arguments.begin(), "drawone");
    std::vector<const char*> argv;
    for (const std::string& argument : result.arguments)
        argv.push_back(argument.c_str());
    RunOptions defaults;
    defaults.seed = 12345;
    result.line = scan_command_line(static_cast<int>(argv.size()), argv.data(), defaults);
    // Returning moves the vector's buffer at most, not the strings in it, so a log_file_name
    // pointing into them stays valid in the caller's Scan.
    return result;
}

// The settings a case checks, in a form that prints readably when it differs.
std::string describe(const CommandLine& line)
{
    const RunOptions& o = line.options;
    std::string text = "n=" + std::to_string(o.trial_limit) + " w=" + std::to_string(o.hit_limit) +
                       " s=" + std::to_string(o.seed);
    // Marks are added only for flags that are set, in a fixed order whatever the order of the
    // arguments: -b alone adds " b t".
    text += o.show_hit_number ? " m" : "";
    text += o.show_running ? " i" : "";
    text += o.brief ? " b" : "";
    text += o.totals ? " t" : "";
    text += o.table ? " l" : "";
    text += line.plain ? " p" : "";
    text += line.unknown_option ? " unknown" : "";
    if (line.log_file_name != nullptr)
        text += std::string(" file=") + line.log_file_name;
    return text;
}

}  // namespace

TEST(OptionScan, ReadsEachArgumentAsTheCommandLineRulesSay)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    // A value must be attached to its letter: {"-n", "500"} reads n=0 and takes 500 as the log
    // file, where the scan ends. -l clears an earlier -m, -i or -b but keeps the totals that -b
    // turned on; the same letters after -l stay set.
    const Case cases[] = {
        {{}, "n=100000 w=-1 s=12345"},
        {{"-n500"}, "n=500 w=-1 s=12345"},
        {{"/N1000"}, "n=1000 w=-1 s=12345"},
        {{"-n+1000"}, "n=1000 w=-1 s=12345"},
        {{"-n  1000"}, "n=1000 w=-1 s=12345"},
        {{"-n\t-7"}, "n=-7 w=-1 s=12345"},
        {{"-n12ab3"}, "n=12 w=-1 s=12345"},
        {{"-nabc"}, "n=0 w=-1 s=12345"},
        {{"-n4294967297"}, "n=1 w=-1 s=12345"},    // wraps modulo 2^32
        {{"-n2147483648"}, "n=-2147483648 w=-1 s=12345"},
        {{"-s-1"}, "n=100000 w=-1 s=4294967295"},
        {{"-S70000"}, "n=100000 w=-1 s=70000"},
        {{"-w10"}, "n=-1 w=10 s=12345"},            // -w lifts the spin limit
        {{"-n500", "-w10"}, "n=-1 w=10 s=12345"},
        {{"-w10", "-n500"}, "n=500 w=10 s=12345"},  // -n after -w sets it again
        {{"-mi"}, "n=100000 w=-1 s=12345 m"},       // one letter per argument
        {{"-Mx", "/I"}, "n=100000 w=-1 s=12345 m i"},
        {{"-t"}, "n=100000 w=-1 s=12345 t"},
        {{"-b"}, "n=100000 w=-1 s=12345 b t"},
        {{"-m", "-i", "-b", "-l"}, "n=100000 w=-1 s=12345 t l"},
        {{"-l", "-m", "-i", "-b"}, "n=100000 w=-1 s=12345 m i b t l"},
        {{"-p"}, "n=100000 w=-1 s=12345 p"},
        {{"-n", "500"}, "n=0 w=-1 s=12345 file=500"},
        {{"-s12", "out.txt", "-t", "-x"}, "n=100000 w=-1 s=12 file=out.txt"},
        {{"./-t"}, "n=100000 w=-1 s=12345 file=./-t"},
        {{"-x"}, "n=100000 w=-1 s=12345 unknown"},
        {{"-"}, "n=100000 w=-1 s=12345 unknown"},
        {{"/"}, "n=100000 w=-1 s=12345 unknown"},
        {{"-5"}, "n=100000 w=-1 s=12345 unknown"},
        {{"-\xE3\x81\x82"}, "n=100000 w=-1 s=12345 unknown"},
        {{"-p", "-q"}, "n=100000 w=-1 s=12345 p unknown"},
        {{"-q", "-p"}, "n=100000 w=-1 s=12345 unknown"},  // the scan stops at -q
        {{"-n5", "-q", "-n7", "file"}, "n=5 w=-1 s=12345 unknown"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& argument : c.arguments)
            joined += "[" + argument + "]";
        EXPECT_EQ(c.expected, describe(scan(c.arguments).line)) << joined;
    }
}

TEST(OptionScan, ReadsValuesAcrossTheWholeThirtyTwoBitRange)
{
    EXPECT_EQ(0, read_option_value(""));
    EXPECT_EQ(0, read_option_value("-"));
    EXPECT_EQ(2147483647, read_option_value("2147483647"));
    EXPECT_EQ(-2147483647 - 1, read_option_value("-2147483648"));
    EXPECT_EQ(-1, read_option_value("4294967295"));
    // 10^k is a multiple of 2^32 once k reaches 32, so this long run of nines ending in 5, which
    // is 10^k - 5, wraps to -5.
    EXPECT_EQ(-5, read_option_value("99999999999999999999999999999999999999999999999999999995"));
    EXPECT_EQ(0, read_option_value("+-5"));
}

// The scan keeps what each letter set; the run is handed one layout, the table over the brief
// one whichever came first, with the totals -b asked for.
TEST(OptionScan, SettlesOnTheTableOverTheBriefLayout)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {{"-l", "-b"}, "n=100000 w=-1 s=12345 t l"},
        {{"-b", "-l"}, "n=100000 w=-1 s=12345 t l"},
        {{"-b"}, "n=100000 w=-1 s=12345 b t"},
        {{"-l", "-m", "-i"}, "n=100000 w=-1 s=12345 m i l"},
    };
    for (const Case& c : cases) {
        // Only the CommandLine outlives this statement, not the strings, so rows here must not
        // name a log file.
        CommandLine line = scan(c.arguments).line;
        // For -l -b the scan leaves both layouts set; settling drops b and keeps t.
        settle_layout(line.options);
        EXPECT_EQ(c.expected, describe(line)) << testing::PrintToString(c.arguments);
    }
}
