#include "common/results_line.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "capture_results.h"
#include "report/table.h"
#include "sim/run.h"

// The lines are built without printf; printf itself is the reference they are held to.

namespace {

std::string printed(const char* format, auto... values)
{
    char text[256];
    int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text, static_cast<std::size_t>(length));
}

std::string average_text(double average)
{
    ResultsLine line;
    put_average(line, average);
    return std::string(line.text, line.length);
}

std::string count_text(Count value, int width)
{
    ResultsLine line;
    put_count(line, value, width);
    return std::string(line.text, line.length);
}

void expect_average_like_printf(double average)
{
    EXPECT_EQ(printed("%7.2f", average), average_text(average)) << std::hexfloat << average;
}

TEST(ResultsLine, AveragesRoundExactlyAsPrintf)
{
    // Exact ties in binary, which printf rounds to even, and their neighbours.
    for (int eighths = 0; eighths < 80000; ++eighths) {
        double tie = eighths / 8.0;
        expect_average_like_printf(tie);
        expect_average_like_printf(std::nextafter(tie, 0.0));
        expect_average_like_printf(std::nextafter(tie, DBL_MAX));
    }
    // Decimal ties that binary cannot hold, close to half a hundredth either way.
    for (int thousandths = 5; thousandths < 200000; thousandths += 10)
        expect_average_like_printf(thousandths / 1000.0);
    // Within a few units in the last place of half a hundredth, at magnitudes where the
    // product with 100 loses the most.
    for (double magnitude : {1e3, 1e5, 1e7, 1e8, 9.9e8})
        for (int hundredth = 0; hundredth < 2000; ++hundredth) {
            double near_tie = magnitude + hundredth / 100.0 + 0.005;
            for (int step = 0; step < 4; ++step) {
                expect_average_like_printf(near_tie);
                expect_average_like_printf(-near_tie + 2 * magnitude + 0.01);
                near_tie = std::nextafter(near_tie, DBL_MAX);
            }
        }
    // The quotients a run prints, spins over hits, and large ones past the quick rounding.
    for (Count hits = 1; hits < 3000; hits += 7)
        for (Count spins = hits; spins < 400 * hits; spins += 1 + spins / 50)
            expect_average_like_printf(static_cast<double>(spins) / static_cast<double>(hits));
    for (double large : {999999999.995, 1e9, 1e9 + 0.125, 4294967296.375, 9007199254740993.0,
                         9.2233720368547758e18})
        expect_average_like_printf(large);
}

TEST(ResultsLine, CountsAlignLikePrintf)
{
    for (Count value : {0LL, 7LL, 9999LL, 99999LL, 100000LL, 123456789012LL, LLONG_MAX})
        for (int width : {5, 8, 10})
            EXPECT_EQ(printed("%*lld", width, value), count_text(value, width));
}

struct ListCase {
    bool show_hit_number;
    bool show_running;
    std::string (*expected)(const RunCounters& at);  // the line as printf writes it
};

// The lines of one run's layout written into one block, as a run writes them.
std::string list_lines(const RunOptions& options, const std::vector<RunCounters>& lines)
{
    static ResultsBlock block;
    return capture_results([&] {
        open_results_block(block);
        ListLayout layout = make_list_layout(options);
        for (const RunCounters& at : lines)
            write_list_line(layout, at, block);
        flush_results_block(block);
    });
}

// Each field at the widest that fits its column and one past it, averages at and near the
// widest, a tie that the quick rounding hands on, and counts that no column holds.
TEST(ResultsLine, ListLinesMatchTheirPrintfFormats)
{
    // Each format takes only the values it prints: printf leaves numbered arguments with gaps
    // undefined, and its fortified form stops the program on them.
    const ListCase cases[] = {
        {false, false, [](const RunCounters& at) { return printed("%5lld\n", at.interval); }},
        {true, false,
         [](const RunCounters& at) { return printed("%8lld %5lld\n", at.hits, at.interval); }},
        {false, true,
         [](const RunCounters& at) {
             return printed("%5lld %10lld %7.2f\n", at.interval, at.spins, average_interval(at));
         }},
        {true, true,
         [](const RunCounters& at) {
             return printed("%8lld %5lld %10lld %7.2f\n", at.hits, at.interval, at.spins,
                            average_interval(at));
         }},
    };
    const std::vector<RunCounters> lines = {
        {.spins = 97, .hits = 1, .interval = 97, .max_interval = 0},
        {.spins = 252, .hits = 2, .interval = 155, .max_interval = 97},
        {.spins = 1, .hits = 1, .interval = 1, .max_interval = 0},
        {.spins = 99999, .hits = 99999999, .interval = 99999, .max_interval = 0},
        {.spins = 100000, .hits = 100000000, .interval = 100000, .max_interval = 0},
        {.spins = 9999999999, .hits = 1000001, .interval = 3, .max_interval = 3},
        {.spins = 10000000000, .hits = 1000001, .interval = 3, .max_interval = 3},
        {.spins = 9999994, .hits = 1000, .interval = 3, .max_interval = 3},
        {.spins = 9999995, .hits = 1000, .interval = 3, .max_interval = 3},
        {.spins = 10000000, .hits = 1000, .interval = 3, .max_interval = 3},
        {.spins = 1000005, .hits = 200, .interval = 4, .max_interval = 4},
        {.spins = 2000000000, .hits = 10000000, .interval = 123456, .max_interval = 123456},
        {.spins = LLONG_MAX / 2, .hits = 3, .interval = 2, .max_interval = 2},
    };
    for (const ListCase& list : cases) {
        RunOptions options;
        options.show_hit_number = list.show_hit_number;
        options.show_running = list.show_running;
        std::string expected;
        for (const RunCounters& at : lines)
            expected += list.expected(at);
        EXPECT_EQ(expected, list_lines(options, lines));
    }
}

// The averages a run's lines show, spins over hits, each computed from the counts: quotients
// of every size a column holds, exact halves of a hundredth among them.
TEST(ResultsLine, ListLineAveragesRoundAsPrintfRoundsTheQuotient)
{
    RunOptions options;
    options.show_running = true;
    std::vector<RunCounters> lines;
    std::string expected;
    auto add = [&](Count spins, Count hits) {
        RunCounters at{.spins = spins, .hits = hits, .interval = 1, .max_interval = 1};
        lines.push_back(at);
        expected += printed("%5lld %10lld %7.2f\n", at.interval, at.spins, average_interval(at));
    };
    for (Count hits = 1; hits < 3000; hits += 7)
        for (Count spins = hits; spins < 400 * hits; spins += 1 + spins / 50)
            add(spins, hits);
    // Halves of a hundredth: hits that divide 200 * spins but not 100 * spins.
    for (Count hits : {8, 40, 200, 1000, 5000})
        for (Count spins = hits; spins < 50 * hits; spins += hits / 8 + 1)
            add(spins, hits);
    for (Count spins : {Count{9999999999}, Count{99999999}, Count{123456789}})
        for (Count hits : {Count{1}, Count{2}, Count{40}, Count{10000}, Count{1000001}})
            add(spins, hits);
    EXPECT_EQ(expected, list_lines(options, lines));
}

// Far more lines than a block holds, so that it is written out on the way as well as at the end.
TEST(ResultsLine, LinesBeyondABlockArriveWholeAndInOrder)
{
    RunOptions options;
    options.show_hit_number = true;
    options.show_running = true;
    std::vector<RunCounters> lines;
    std::string expected;
    RunCounters at;
    for (int line = 0; line < 5000; ++line) {
        at.hits += 1;
        at.interval = 1 + (line * 7919) % 1000;
        at.spins += at.interval;
        lines.push_back(at);
        expected += printed("%8lld %5lld %10lld %7.2f\n", at.hits, at.interval, at.spins,
                            average_interval(at));
    }
    EXPECT_EQ(expected, list_lines(options, lines));
}

std::string read_available(int descriptor)
{
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// On a terminal a line is shown as soon as it is written; elsewhere it waits in the block.
TEST(ResultsLine, WritesAtOnceOnlyToATerminal)
{
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(0, grantpt(terminal));
    ASSERT_EQ(0, unlockpt(terminal));
    int screen = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(screen, 0);
    termios raw;
    tcgetattr(screen, &raw);
    cfmakeraw(&raw);
    tcsetattr(screen, TCSANOW, &raw);
    fcntl(terminal, F_SETFL, O_NONBLOCK);

    std::FILE* saved = results_stream;
    results_stream = fdopen(screen, "w");
    std::setvbuf(results_stream, nullptr, _IONBF, 0);
    static ResultsBlock block;
    open_results_block(block);
    RunOptions options;
    write_list_line(make_list_layout(options), {.spins = 97, .hits = 1, .interval = 97}, block);
    std::string shown = read_available(terminal);
    std::fclose(results_stream);
    close(terminal);

    std::string waiting = capture_results([&] {
        open_results_block(block);
        write_list_line(make_list_layout(options), {.spins = 97, .hits = 1, .interval = 97}, block);
        std::fflush(results_stream);
        std::rewind(results_stream);
        EXPECT_EQ(EOF, std::fgetc(results_stream));
        std::fseek(results_stream, 0, SEEK_END);
        flush_results_block(block);
    });
    results_stream = saved;
    EXPECT_EQ("   97\n", shown);
    EXPECT_EQ("   97\n", waiting);
}

// A full row, then a last row with a cell wider than its column, padded and closed with the spins
// after its last hit.
TEST(ResultsLine, TableRowsAreLaidOutColumnForColumn)
{
    RunCounters counters;
    TableRow row;
    static ResultsBlock block;
    std::string actual = capture_results([&] {
        open_results_block(block);
        for (Count interval : {127, 46, 201, 78, 38, 152, 23, 307, 190, 483, 191, 123456}) {
            counters.hits += 1;
            counters.spins += interval;
            counters.interval = interval;
            write_table_cell(counters, row, block);
        }
        counters.spins += 5;
        finish_table(counters, row, block);
        flush_results_block(block);
    });
    EXPECT_EQ("  127   46  201   78   38  152   23  307  190  483 :      10       1645  164.50\n"
              "  191123456                                         :      12     125297 10441.42\n",
              actual);
}

}  // namespace
