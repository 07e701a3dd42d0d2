#include "common/results_line.h"

#include <gtest/gtest.h>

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
    const RunCounters counters[] = {
        {.spins = 97, .hits = 1, .interval = 97, .max_interval = 0},
        {.spins = 252, .hits = 2, .interval = 155, .max_interval = 97},
        {.spins = 2000000000, .hits = 10000000, .interval = 123456, .max_interval = 123456},
        {.spins = LLONG_MAX / 2, .hits = 3, .interval = 2, .max_interval = 2},
    };
    for (const ListCase& list : cases) {
        RunOptions options;
        options.show_hit_number = list.show_hit_number;
        options.show_running = list.show_running;
        for (const RunCounters& at : counters)
            EXPECT_EQ(list.expected(at), capture_results([&] { write_list_line(options, at); }));
    }
}

// A full row, then a last row with a cell wider than its column, padded and closed with the spins
// after its last hit.
TEST(ResultsLine, TableRowsAreLaidOutColumnForColumn)
{
    RunCounters counters;
    TableRow row;
    std::string actual = capture_results([&] {
        for (Count interval : {127, 46, 201, 78, 38, 152, 23, 307, 190, 483, 191, 123456}) {
            counters.hits += 1;
            counters.spins += interval;
            counters.interval = interval;
            write_table_cell(counters, row);
        }
        counters.spins += 5;
        finish_table(counters, row);
    });
    EXPECT_EQ("  127   46  201   78   38  152   23  307  190  483 :      10       1645  164.50\n"
              "  191123456                                         :      12     125297 10441.42\n",
              actual);
}

}  // namespace
