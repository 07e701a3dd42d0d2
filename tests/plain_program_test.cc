// End-to-end: drawone and drawtwo against the straightforward program, which spins one spin at a
// time and prints every list field with printf. Over command lines in every layout the two must
// write the same bytes: standard output, standard error, the log file and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

const std::string kDrawPlain = DRAW_PLAIN_PATH;

struct Program {
    std::string path;
    const char* plain_name;  // what draw_plain takes for it
};

const Program kPrograms[] = {{DRAWONE_PATH, "one"}, {DRAWTWO_PATH, "two"}};

const char* const kLogFile = "log.txt";

struct Outcome {
    ProgramResult result;
    std::string log_file;
};

// Whether the program wrote what the plain program wrote; where they part, the first line that
// differs, in place of two long texts.
testing::AssertionResult same_bytes(const std::string& plain, const std::string& program)
{
    if (plain == program)
        return testing::AssertionSuccess();
    auto parting = std::mismatch(plain.begin(), plain.end(), program.begin(), program.end());
    std::size_t at = static_cast<std::size_t>(parting.first - plain.begin());
    // Past the line feed before the parting byte; from the start when there is none (npos + 1).
    std::size_t line_start = at == 0 ? 0 : plain.rfind('\n', at - 1) + 1;
    auto line_of = [&](const std::string& text) {
        return text.substr(line_start, text.find('\n', line_start) - line_start);
    };
    return testing::AssertionFailure()
           << "they part at byte " << at << " of " << plain.size() << ", in the line\n  ["
           << line_of(plain) << "] of the plain program\n  [" << line_of(program)
           << "] of the program";
}

Outcome run_in_own_folder(const std::string& program, const std::vector<std::string>& arguments)
{
    TemporaryFolder folder;
    Outcome outcome;
    outcome.result = run_program(program, arguments, folder.path());
    outcome.log_file = read_file(folder.file(kLogFile));
    return outcome;
}

}  // namespace

TEST(PlainProgram, PrintsWhatTheProgramsPrintInEveryLayout)
{
    const std::vector<std::vector<std::string>> command_lines = {
        // The list, with each combination of -m and -i, and ended by a spin limit.
        {"-s1", "-w300"},
        {"-p", "-s2", "-w300", "-m"},
        {"-s3", "-w300", "-i"},
        {"-s4", "-w1200", "-m", "-i"},
        {"-s5", "-n50000", "-i", "-m", "-t"},
        // The table: ending on a full row and part way, with the totals, over the list options,
        // and over a -b given after -l, with more than a thousand hits, which the brief layout
        // would count without a word.
        {"-s1", "-w40", "-l"},
        {"-s6", "-n50000", "-l", "-t"},
        {"-s7", "-w45", "-l", "-m", "-i", "-t"},
        {"-s5", "-w2100", "-l", "-b"},
        // The brief layout, also over the list options.
        {"-s2", "-w2000", "-b"},
        {"-s8", "-n700000", "-m", "-i", "-b"},
        // Limits at a thousandth hit and beside it: drawone -s2 makes its 1000th hit on spin
        // 189445, drawtwo -s2 on spin 193294.
        {"-s2", "-w999", "-b"},
        {"-s2", "-w1000", "-b"},
        {"-s2", "-w1001", "-b"},
        {"-s2", "-n189444", "-b"},
        {"-s2", "-n189445", "-b"},
        {"-s2", "-n193293", "-b"},
        {"-s2", "-n193294", "-b"},
        // The totals after the list.
        {"-s9", "-w500", "-t"},
        // A log file, with its progress line on the screen every thousand hits, in each layout.
        {"-s5", "-w2100", "./log.txt"},
        {"-p", "-s5", "-w2100", "-l", "-t", "log.txt"},
        {"-s5", "-w2100", "-b", "./log.txt"},
        {"-s5", "-w2000", "-m", "-i", "-b", "./log.txt"},
        // -w0 stops after a first spin that misses and never after one that hits (drawone -s121
        // and drawtwo -s119 hit on their first spin).
        {"-s1", "-w0", "-t"},
        {"-s1", "-w0", "-l"},
        {"-s121", "-w0", "-n300", "-t"},
        {"-s119", "-w0", "-n300", "-l", "-t"},
        {"-s121", "-w0", "-n300", "-b"},
        // No hit at all.
        {"-s1", "-n50", "-t"},
        {"-s1", "-n50", "-l", "-t"},
        {"-s1", "-n50", "-b"},
        {"-s1", "-n50", "-m", "-i", "./log.txt"},
    };
    for (const std::vector<std::string>& arguments : command_lines)
        for (const Program& program : kPrograms) {
            SCOPED_TRACE(program.path + " " + testing::PrintToString(arguments));
            std::vector<std::string> plain_arguments = arguments;
            plain_arguments.insert(plain_arguments.begin(), program.plain_name);
            Outcome plain = run_in_own_folder(kDrawPlain, plain_arguments);
            Outcome fast = run_in_own_folder(program.path, arguments);
            ASSERT_EQ(0, plain.result.status);
            EXPECT_TRUE(same_bytes(plain.result.out, fast.result.out)) << "standard output";
            EXPECT_TRUE(same_bytes(plain.result.err, fast.result.err)) << "standard error";
            EXPECT_TRUE(same_bytes(plain.log_file, fast.log_file)) << "log file";
            EXPECT_EQ(plain.result.status, fast.result.status);
        }
}
