#include "report/table.h"

#include <cstdio>

#include "common/results.h"
#include "common/shift_jis.h"

// Every line of the table is 79 columns wide, to fit an 80-column screen: ten cells of five,
// then " :" and the fields of the tail.

namespace {

void write_row_tail(const RunCounters& counters)
{
    std::fprintf(results_stream, " :%8lld %10lld %7.2f\n", counters.hits, counters.spins,
                 average_interval(counters));
}

}  // namespace

void write_table_header()
{
    for (int column = 1; column <= kCellsPerRow; ++column)
        std::fprintf(results_stream, "%5d", column);
    std::fputs(sjis<"  大当り数   試行回数 平均ﾊﾏﾘ\n">, results_stream);
    for (int column = 1; column <= kCellsPerRow; ++column)
        std::fputs("----+", results_stream);
    std::fputs(" :=======+==========+=======+\n", results_stream);
}

void write_table_cell(const RunCounters& counters, TableRow& row)
{
    std::fprintf(results_stream, "%5lld", counters.interval);
    if (--row.cells_left == 0) {
        write_row_tail(counters);
        row.cells_left = kCellsPerRow;
    }
}

void finish_table(const RunCounters& counters, const TableRow& row)
{
    if (row.cells_left == kCellsPerRow)
        return;
    for (int cell = 0; cell < row.cells_left; ++cell)
        std::fputs("     ", results_stream);
    write_row_tail(counters);
}
