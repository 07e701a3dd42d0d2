// Fuzzes the command line of both programs. The input bytes are split at NUL bytes into an
// argument vector, which is scanned and carried out by the same code as the programs use, with
// the limits shortened so that every run stays quick. What the run wrote is then checked against
// a plain spin-by-spin replay of the same lottery, so that a wrong count, a wrong stop or a
// wrong layout fails as loudly as a crash.
#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/palette.h"
#include "common/results.h"
#include "common/run_options.h"
#include "common/text_encoding.h"
#include "editions/editions.h"
#include "front/options.h"
#include "front/program.h"
#include "report/brief.h"
#include "report/table.h"
#include "sim/lottery.h"

namespace {

// Long enough for a few dozen hits, short enough for thousands of runs a second.
constexpr std::int32_t kMostSpins = 10000;
constexpr std::int32_t kMostHits = 30;
// The brief layout writes a line only every thousandth hit, so its runs may go on to the second.
constexpr std::int32_t kMostBriefSpins = 450000;
constexpr std::int32_t kMostBriefHits = 2 * static_cast<std::int32_t>(kHitsPerBriefLine);

constexpr std::size_t kTableHeaderLines = 2;
constexpr std::size_t kTotalsLines = 5;
constexpr std::size_t kCellWidth = 5;
constexpr std::string_view kRowTailStart = " :";
constexpr std::string_view kNoAverage = "---";

// Half a hundredth from printing to two decimals, and a little for the single-precision average
// of the totals summary. An average on a tie (433 / 8 = 54.125, printed 54.12) lies exactly half
// a hundredth from its printed form, which reads back a rounding error further away.
constexpr double kAverageSlack = 0.005 + 1e-9;
constexpr double kSinglePrecisionSlack = 1e-6;

// Failures are written here; the programs' own messages go to a null stream.
std::FILE* failure_stream = nullptr;
std::string log_file_path;

struct Hit {
    Count interval;
    Count spins;  // spins so far at this hit
};

// What a run with the given options must show, worked out one spin at a time.
struct ExpectedRun {
    std::vector<Hit> hits;
    Count spins = 0;
    Count max_interval = 0;
};

using Replay = ExpectedRun (*)(const RunOptions& options);

template <class Lottery>
ExpectedRun replay_run(const RunOptions& options)
{
    RandomSource source;
    seed_random_source(source, static_cast<std::uint16_t>(options.seed));
    ExpectedRun run;
    Count interval = 0;
    do {
        ++run.spins;
        ++interval;
        if (Lottery::spin(source)) {
            run.hits.push_back({interval, run.spins});
            run.max_interval = std::max(run.max_interval, interval);
            interval = 0;
        }
    } while (run.spins != options.trial_limit &&
             static_cast<Count>(run.hits.size()) != options.hit_limit);
    return run;
}

struct EditionUnderTest {
    const Edition* edition;
    Replay replay;
};

const EditionUnderTest kEditions[] = {
    {&kDrawOne, replay_run<SingleStageLottery>},
    {&kDrawTwo, replay_run<TwoStageLottery>},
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
    std::string old_stream;  // what reached the results stream in place before the run
};

// Carries out `line` as a program would, with the results stream in memory. A log file name is
// replaced by a file of this target's own, except the empty name, which no system can open.
Outcome carry_out(const Edition& edition, CommandLine line)
{
    bool to_log_file = line.log_file_name != nullptr && line.log_file_name[0] != '\0';
    if (to_log_file)
        line.log_file_name = log_file_path.c_str();

    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    if (memory == nullptr)
        fail(edition.program_name, {}, "no memory stream for the results");
    results_stream = memory;
    Palette colours = palette;
    Outcome outcome;
    outcome.status = run_command_line(line, edition);
    palette = colours;

    // The program closes the results stream only when it ran, and then the log file when it had
    // one.
    bool program_closed_memory =
        outcome.status != kExitUnknownOption && line.log_file_name == nullptr;
    if (!program_closed_memory)
        std::fclose(memory);
    std::string in_memory(buffer, size);
    std::free(buffer);
    if (to_log_file && outcome.status == kExitSuccess) {
        outcome.results = read_file(log_file_path);
        outcome.old_stream = in_memory;
    } else {
        outcome.results = in_memory;
    }
    return outcome;
}

std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The blank-separated fields of a line, read as numbers; false when one is not a number.
bool read_numbers(const std::string& text, std::vector<double>& numbers)
{
    const char* cursor = text.c_str();
    numbers.clear();
    for (;;) {
        while (*cursor == ' ')
            ++cursor;
        if (*cursor == '\0')
            return true;
        char* end = nullptr;
        double number = std::strtod(cursor, &end);
        if (end == cursor || (*end != ' ' && *end != '\0'))
            return false;
        numbers.push_back(number);
        cursor = end;
    }
}

bool average_agrees(double shown, Count spins, Count hits, double slack)
{
    double average = static_cast<double>(spins) / static_cast<double>(hits);
    return std::fabs(shown - average) <= slack;
}

// Each check returns what is wrong, or an empty text.
using Problem = std::string;

Problem check_list(const RunOptions& options, const ExpectedRun& run,
                   const std::vector<std::string>& lines)
{
    if (lines.size() != run.hits.size())
        return "list has " + std::to_string(lines.size()) + " lines for " +
               std::to_string(run.hits.size()) + " hits";
    std::vector<double> fields;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Hit& hit = run.hits[i];
        Count hits = static_cast<Count>(i + 1);
        std::size_t expected_fields = 1 + (options.show_hit_number ? 1 : 0) +
                                      (options.show_running ? 2 : 0);
        if (!read_numbers(lines[i], fields) || fields.size() != expected_fields)
            return "list line " + std::to_string(hits) + " is [" + lines[i] + "]";
        std::size_t field = 0;
        bool right = !options.show_hit_number || fields[field++] == static_cast<double>(hits);
        right = right && fields[field++] == static_cast<double>(hit.interval);
        if (options.show_running)
            right = right && fields[field] == static_cast<double>(hit.spins) &&
                    average_agrees(fields[field + 1], hit.spins, hits, kAverageSlack);
        if (!right)
            return "list line " + std::to_string(hits) + " is [" + lines[i] + "], interval " +
                   std::to_string(hit.interval) + " at spin " + std::to_string(hit.spins);
    }
    return {};
}

// "hits / spins = 1 / average" at every thousandth hit, with the spins at that hit.
Problem check_brief(const ExpectedRun& run, const std::vector<std::string>& lines)
{
    std::size_t every = static_cast<std::size_t>(kHitsPerBriefLine);
    std::size_t expected = run.hits.size() / every;
    if (lines.size() != expected)
        return "brief layout has " + std::to_string(lines.size()) + " lines for " +
               std::to_string(run.hits.size()) + " hits";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Count hits = static_cast<Count>((i + 1) * every);
        Count spins = run.hits[(i + 1) * every - 1].spins;
        long long shown_hits = 0;
        long long shown_spins = 0;
        double shown_average = 0;
        int length = 0;
        bool right = std::sscanf(lines[i].c_str(), "%lld / %lld = 1 / %lf%n", &shown_hits,
                                 &shown_spins, &shown_average, &length) == 3 &&
                     static_cast<std::size_t>(length) == lines[i].size() && shown_hits == hits &&
                     shown_spins == spins &&
                     average_agrees(shown_average, spins, hits, kAverageSlack);
        if (!right)
            return "brief line [" + lines[i] + "] for " + std::to_string(hits) + " hits in " +
                   std::to_string(spins) + " spins";
    }
    return {};
}

// A row tail shows the hits and spins so far and their average.
Problem check_row_tail(const std::string& tail, Count hits, Count spins)
{
    std::vector<double> fields;
    if (!read_numbers(tail, fields) || fields.size() != 3 ||
        fields[0] != static_cast<double>(hits) || fields[1] != static_cast<double>(spins) ||
        !average_agrees(fields[2], spins, hits, kAverageSlack))
        return "row tail [" + tail + "] for " + std::to_string(hits) + " hits in " +
               std::to_string(spins) + " spins";
    return {};
}

bool cell_shows(const std::string& cell, Count interval)
{
    std::vector<double> fields;
    return read_numbers(cell, fields) && fields.size() == 1 &&
           fields[0] == static_cast<double>(interval);
}

bool cell_is_blank(const std::string& cell)
{
    return cell.find_first_not_of(' ') == std::string::npos;
}

Problem check_table(const ExpectedRun& run, const std::vector<std::string>& lines)
{
    std::size_t cells = static_cast<std::size_t>(kCellsPerRow);
    std::size_t rows = (run.hits.size() + cells - 1) / cells;
    if (lines.size() != kTableHeaderLines + rows)
        return "table has " + std::to_string(lines.size()) + " lines for " +
               std::to_string(run.hits.size()) + " hits";
    std::size_t row_width = cells * kCellWidth;
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string& line = lines[kTableHeaderLines + row];
        if (line.size() < row_width + kRowTailStart.size() ||
            line.compare(row_width, kRowTailStart.size(), kRowTailStart) != 0)
            return "table row [" + line + "]";
        std::size_t first_hit = row * cells;
        std::size_t filled = std::min(cells, run.hits.size() - first_hit);
        for (std::size_t cell = 0; cell < cells; ++cell) {
            std::string text = line.substr(cell * kCellWidth, kCellWidth);
            bool right = cell < filled ? cell_shows(text, run.hits[first_hit + cell].interval)
                                       : cell_is_blank(text);
            if (!right)
                return "table row [" + line + "], cell " + std::to_string(cell + 1);
        }
        // A full row closes at its last hit; a partly filled last row closes at the end of the run.
        Count hits = static_cast<Count>(first_hit + filled);
        Count spins = filled == cells ? run.hits[first_hit + filled - 1].spins : run.spins;
        std::string tail = line.substr(row_width + kRowTailStart.size());
        Problem problem = check_row_tail(tail, hits, spins);
        if (!problem.empty())
            return problem;
    }
    return {};
}

// The number after a summary line's label; false when the label is not there.
bool summary_value(const std::string& line, const char* label, std::string& value)
{
    std::size_t length = std::strlen(label);
    if (line.compare(0, length, label) != 0)
        return false;
    value = line.substr(length);
    return true;
}

bool summary_count(const std::string& line, const char* label, Count expected)
{
    std::string value;
    std::vector<double> fields;
    return summary_value(line, label, value) && read_numbers(value, fields) &&
           fields.size() == 1 && fields[0] == static_cast<double>(expected);
}

bool summary_average(const std::string& line, const ExpectedRun& run)
{
    std::string value;
    if (!summary_value(line, encoded<"平均はまり：">, value))
        return false;
    if (run.hits.empty())
        return value.find(kNoAverage) != std::string::npos &&
               value.find_first_of("0123456789") == std::string::npos;
    std::vector<double> fields;
    Count hits = static_cast<Count>(run.hits.size());
    double slack = kAverageSlack + kSinglePrecisionSlack * static_cast<double>(run.spins);
    return read_numbers(value, fields) && fields.size() == 1 &&
           average_agrees(fields[0], run.spins, hits, slack);
}

Problem check_totals(const ExpectedRun& run, const std::vector<std::string>& lines)
{
    Count hits = static_cast<Count>(run.hits.size());
    bool right = lines.size() == kTotalsLines && lines[0].empty() &&
                 summary_count(lines[1], encoded<"　総回転数：">, run.spins) &&
                 summary_count(lines[2], encoded<"大当り回数：">, hits) &&
                 summary_average(lines[3], run) &&
                 summary_count(lines[4], encoded<"最大はまり：">, run.max_interval);
    if (!right)
        return "totals summary does not show " + std::to_string(run.spins) + " spins, " +
               std::to_string(hits) + " hits, longest " +
               std::to_string(run.max_interval);
    return {};
}

// The results of a complete run: the chosen layout, then the summary when asked for.
Problem check_results(const RunOptions& options, const ExpectedRun& run, const std::string& results)
{
    if (results.find('\x1b') != std::string::npos)
        return "colour sequence in the results";
    if (!results.empty() && results.back() != '\n')
        return "results do not end with a line feed";
    std::vector<std::string> lines = split_lines(results);
    std::size_t summary_lines = options.totals ? kTotalsLines : 0;
    if (lines.size() < summary_lines)
        return "results too short for the totals summary";
    auto summary_start = lines.end() - static_cast<std::ptrdiff_t>(summary_lines);
    std::vector<std::string> layout(lines.begin(), summary_start);
    std::vector<std::string> summary(summary_start, lines.end());

    Problem problem = options.table   ? check_table(run, layout)
                      : options.brief ? check_brief(run, layout)
                                      : check_list(options, run, layout);
    if (problem.empty() && options.totals)
        problem = check_totals(run, summary);
    return problem;
}

Problem check_outcome(const CommandLine& line, const ExpectedRun& run, const Outcome& outcome)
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
    if (expected_status != kExitSuccess)
        return outcome.results.empty() ? Problem{} : "results written on status " +
                                                         std::to_string(expected_status);
    return check_results(line.options, run, outcome.results);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The banner, the usage and the completion message of every run would drown the fuzzer's own
    // output; standard error itself stays open for the sanitizers and the failures found here.
    failure_stream = stderr;
    stderr = std::fopen("/dev/null", "w");

    // The log file lives in memory: rewriting a file on disk thousands of times a second makes
    // the file system flush it every time, and a crash leaves nothing behind.
    int descriptor = memfd_create("command_line_fuzz results", 0);
    if (descriptor < 0 || stderr == nullptr) {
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
        ExpectedRun run = line.unknown_option ? ExpectedRun{} : under_test.replay(line.options);
        Outcome outcome = carry_out(*under_test.edition, line);
        Problem problem = check_outcome(line, run, outcome);
        if (!problem.empty())
            fail(name, arguments, problem);
    }
    return 0;
}
