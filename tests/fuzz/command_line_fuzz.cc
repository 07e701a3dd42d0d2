// Fuzzes the command line of both programs. The input bytes are split at NUL bytes into an
// argument vector, which is scanned and carried out by the same code as the programs use, with
// the limits shortened so that every run stays quick. Each run is carried out a second time by
// the straightforward program, which spins one spin at a time and prints each field with printf,
// and the two must write the same bytes to the results, the log file and the screen, so that a
// wrong count, a wrong stop, a wrong layout or an average rounded the other way fails as loudly
// as a crash.
#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/palette.h"
#include "common/results.h"
#include "common/run_options.h"
#include "editions/editions.h"
#include "front/options.h"
#include "front/program.h"
#include "plain_program.h"
#include "report/brief.h"

namespace {

// Long enough for a few dozen hits, short enough for thousands of runs a second.
constexpr std::int32_t kMostSpins = 10000;
constexpr std::int32_t kMostHits = 30;
// The brief layout writes a line only every thousandth hit, so its runs may go on to the second.
constexpr std::int32_t kMostBriefSpins = 450000;
constexpr std::int32_t kMostBriefHits = 2 * static_cast<std::int32_t>(kHitsPerBriefLine);

// Failures are written here; the programs' own messages go to a memory stream of each run.
std::FILE* failure_stream = nullptr;
std::FILE* null_stream = nullptr;
std::string log_file_path;

struct EditionUnderTest {
    const Edition* edition;
    const Edition* plain;  // the same edition, run the straightforward way
};

const EditionUnderTest kEditions[] = {
    {&kDrawOne, &kPlainDrawOne},
    {&kDrawTwo, &kPlainDrawTwo},
};

std::vector<std::string> split_arguments(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    if (size == 0)
        return arguments;
    arguments.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    return arguments;
}

std::string describe_arguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return " (no arguments)";
    std::string text;
    for (const std::string& argument : arguments)
        text += " [" + argument + "]";
    return text;
}

[[noreturn]] void fail(const char* edition_name, const std::vector<std::string>& arguments,
                       const std::string& what)
{
    std::fprintf(failure_stream, "%s%s: %s\n", edition_name, describe_arguments(arguments).c_str(),
                 what.c_str());
    std::fflush(failure_stream);
    std::abort();
}

// A spin limit of 0 or below is never met, and neither is a hit limit below 0, so every run is
// given a limit that ends it within some thousands of spins. A limit that is never met stays as
// it is when the other one ends the run anyway, so that those paths are fuzzed too.
void shorten_limits(RunOptions& options)
{
    bool brief_lines = options.brief && !options.table;
    std::int32_t most_spins = brief_lines ? kMostBriefSpins : kMostSpins;
    options.hit_limit = std::min(options.hit_limit, brief_lines ? kMostBriefHits : kMostHits);
    bool hit_limit_ends_run = options.hit_limit >= 1;
    if (options.trial_limit > most_spins || (options.trial_limit <= 0 && !hit_limit_ends_run))
        options.trial_limit = most_spins;
}

// "/X" must read as "-x" and any letter case alike: this is the argument vector with both
// swapped in every argument.
std::vector<std::string> swapped_spelling(std::vector<std::string> arguments)
{
    for (std::string& argument : arguments) {
        if (argument.empty() || (argument[0] != '-' && argument[0] != '/'))
            continue;
        argument[0] = argument[0] == '-' ? '/' : '-';
        if (argument.size() > 1 && std::isalpha(static_cast<unsigned char>(argument[1])))
            argument[1] = static_cast<char>(argument[1] ^ 0x20);
    }
    return arguments;
}

bool same_settings(const RunOptions& a, const RunOptions& b)
{
    return a.trial_limit == b.trial_limit && a.hit_limit == b.hit_limit && a.seed == b.seed &&
           a.show_hit_number == b.show_hit_number && a.show_running == b.show_running &&
           a.brief == b.brief && a.totals == b.totals && a.table == b.table &&
           a.logging == b.logging;
}

// The argument vector of a program called `program_name`, pointing into `arguments`.
std::vector<const char*> argument_vector(const char* program_name,
                                         const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv = {program_name};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    return argv;
}

// Without -s the programs take the seed from the clock; here it is 0, so that every failure
// can be replayed from its input alone.
CommandLine scan(const char* program_name, const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv = argument_vector(program_name, arguments);
    return scan_command_line(static_cast<int>(arguments.size() + 1), argv.data(), RunOptions{});
}

// Which argument stopped the scan as the log file name; -1 when none did.
int log_file_index(const CommandLine& line, const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (line.log_file_name == arguments[i].c_str())
            return static_cast<int>(i);
    return -1;
}

void check_spelling_makes_no_difference(const std::vector<std::string>& arguments)
{
    const char* name = kDrawOne.program_name;
    CommandLine line = scan(name, arguments);
    std::vector<std::string> swapped = swapped_spelling(arguments);
    CommandLine swapped_line = scan(name, swapped);
    if (!same_settings(line.options, swapped_line.options) || line.plain != swapped_line.plain ||
        line.unknown_option != swapped_line.unknown_option ||
        log_file_index(line, arguments) != log_file_index(swapped_line, swapped))
        fail(name, arguments, "reads differently as" + describe_arguments(swapped));
}

std::string read_file(const std::string& path)
{
    std::string contents;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return contents;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        contents.append(block, got);
    std::fclose(file);
    return contents;
}

struct Outcome {
    int status;
    std::string results;
    std::string screen;      // standard error
    std::string old_stream;  // what reached the results stream in place before the run
};

// A stream into memory that the caller closes before taking what was written.
struct MemoryStream {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = nullptr;
};

void open_memory_stream(MemoryStream& stream, const char* edition_name)
{
    stream.file = open_memstream(&stream.buffer, &stream.size);
    if (stream.file == nullptr)
        fail(edition_name, {}, "no memory stream");
}

std::string take_text(MemoryStream& stream)
{
    std::string text(stream.buffer, stream.size);
    std::free(stream.buffer);
    return text;
}

// Carries out `line` as a program would, with the results stream and standard error in memory.
// A log file name is replaced by a file of this target's own, except the empty name, which no
// system can open.
Outcome carry_out(const Edition& edition, CommandLine line)
{
    bool to_log_file = line.log_file_name != nullptr && line.log_file_name[0] != '\0';
    if (to_log_file)
        line.log_file_name = log_file_path.c_str();

    MemoryStream results;
    MemoryStream screen;
    open_memory_stream(results, edition.program_name);
    open_memory_stream(screen, edition.program_name);
    results_stream = results.file;
    stderr = screen.file;
    Palette colours = palette;
    Outcome outcome;
    outcome.status = run_command_line(line, edition);
    palette = colours;
    stderr = null_stream;
    std::fclose(screen.file);
    outcome.screen = take_text(screen);

    // The program closes the results stream only when it ran, and then the log file when it had
    // one.
    bool program_closed_memory =
        outcome.status != kExitUnknownOption && line.log_file_name == nullptr;
    if (!program_closed_memory)
        std::fclose(results.file);
    std::string in_memory = take_text(results);
    if (to_log_file && outcome.status == kExitSuccess) {
        outcome.results = read_file(log_file_path);
        outcome.old_stream = in_memory;
    } else {
        outcome.results = in_memory;
    }
    return outcome;
}

// Each check returns what is wrong, or an empty text.
using Problem = std::string;

// What the command line alone decides, whatever the run: the status, no results on a failure,
// no colour in the results, and nothing left in the stream that a log file replaced.
Problem check_outcome(const CommandLine& line, const Outcome& outcome)
{
    bool empty_log_file_name = line.log_file_name != nullptr && line.log_file_name[0] == '\0';
    int expected_status = line.unknown_option  ? kExitUnknownOption
                          : empty_log_file_name ? kExitResultsFailed
                                                : kExitSuccess;
    if (outcome.status != expected_status)
        return "status " + std::to_string(outcome.status) + " instead of " +
               std::to_string(expected_status);
    if (!outcome.old_stream.empty())
        return "results went to the stream that the log file replaced";
    if (expected_status != kExitSuccess && !outcome.results.empty())
        return "results written on status " + std::to_string(expected_status);
    if (outcome.results.find('\x1b') != std::string::npos)
        return "colour sequence in the results";
    return {};
}

std::string quoted(const std::string& text)
{
    return "[" + text + "]";
}

Problem compare_with_plain(const Outcome& outcome, const Outcome& plain)
{
    if (outcome.status != plain.status)
        return "status " + std::to_string(outcome.status) + ", the plain program's " +
               std::to_string(plain.status);
    if (outcome.results != plain.results)
        return "results\n" + quoted(outcome.results) + "\nwhere the plain program wrote\n" +
               quoted(plain.results);
    if (outcome.screen != plain.screen)
        return "screen\n" + quoted(outcome.screen) + "\nwhere the plain program wrote\n" +
               quoted(plain.screen);
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The banner, the usage and the completion message of every run would drown the fuzzer's own
    // output, so between runs they go nowhere; standard error itself stays open for the
    // sanitizers and the failures found here.
    failure_stream = stderr;
    null_stream = std::fopen("/dev/null", "w");
    stderr = null_stream;

    // The log file lives in memory: rewriting a file on disk thousands of times a second makes
    // the file system flush it every time, and a crash leaves nothing behind.
    int descriptor = memfd_create("command_line_fuzz results", 0);
    if (descriptor < 0 || null_stream == nullptr) {
        std::fputs("command_line_fuzz: cannot set up its streams\n", failure_stream);
        std::abort();
    }
    log_file_path = "/proc/self/fd/" + std::to_string(descriptor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments = split_arguments(data, size);
    check_spelling_makes_no_difference(arguments);
    for (const EditionUnderTest& under_test : kEditions) {
        const char* name = under_test.edition->program_name;
        CommandLine line = scan(name, arguments);
        shorten_limits(line.options);
        Outcome outcome = carry_out(*under_test.edition, line);
        Problem problem = check_outcome(line, outcome);
        if (problem.empty())
            problem = compare_with_plain(outcome, carry_out(*under_test.plain, line));
        if (!problem.empty())
            fail(name, arguments, problem);
    }
    return 0;
}
