// The command line of drawstat, read the GNU way.
#include "stat/stat_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    std::string out = "odds " + std::to_string(line.options.odds);
    if (line.options.histogram)
        out += ", histogram";
    if (line.options.svg_path != nullptr)
        out += ", svg " + std::string(line.options.svg_path);
    for (const char* file : line.options.files)
        out += ", file " + std::string(file);
    return out;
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
        {{"--odds=1"}, "bad: --odds takes a whole number from 2 to 1000000000, not '1'"},
        {{"--odds=2.5"}, "bad: --odds takes a whole number from 2 to 1000000000, not '2.5'"},
        {{"--odds=+200"}, "bad: --odds takes a whole number from 2 to 1000000000, not '+200'"},
        {{"--odds="}, "bad: --odds takes a whole number from 2 to 1000000000, not ''"},
        {{"--odds=1000000001"},
         "bad: --odds takes a whole number from 2 to 1000000000, not '1000000001'"},
        {{"--odds=99999999999999999999999"},
         "bad: --odds takes a whole number from 2 to 1000000000, not '99999999999999999999999'"},
        {{"--odds"}, "bad: option '--odds' needs a value"},
        {{"--svg="}, "bad: --svg needs a file name"},
        {{"--histogram=yes"}, "bad: option '--histogram=yes' takes no value"},
        {{"--bogus"}, "bad: unknown option '--bogus'"},
        {{"--h"}, "bad: unknown option '--h'"},
        {{"-x"}, "bad: unknown option '-x'"},
        {{"-mi"}, "bad: unknown option '-m'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(c.expected, describe(c.arguments));
    }
}

}  // namespace
