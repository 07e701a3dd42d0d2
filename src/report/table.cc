/*
 * Writes a table of intervals, kCellsPerRow to a row, each row closed by the running totals. The
 * header goes straight to the stream, while cells and tails go through the caller's block.
 * TableRow carries the count of free cells from call to call, and finish_table leaves it
 * unchanged, so that call comes last.
 */
#include "report/table.h"

#include <cstdio>

#include "common/results.h"
#include "common/results_line.h"
#include "common/text_encoding.h"

namespace {

// kRowTailFormat with the hits, spins and average interval.
void put_row_tail(ResultsLine& line, const RunCounters& counters)
{
    put_text(line, kRowTailStart);
    put_count(line, counters.hits, kRowTailHitsWidth);
    put_text(line, " ");
    put_count(line, counters.spins, kRowTailSpinsWidth);
    put_text(line, " ");
    // Spins come before hits here, the reverse of the columns above.
    put_average(line, counters.spins, counters.hits);
    put_text(line, "\n");
}

}  // namespace

void write_table_header()
{
    std::fputs(table_column_numbers().c_str(), results_stream);
    std::fputs(encoded<kTableHeadings>, results_stream);
    std::fputs("\n", results_stream);
    std::fputs(table_rule().c_str(), results_stream);
    std::fputs("\n", results_stream);
}

// A cell that closes its row goes out with the tail in one write.
void write_table_cell(const RunCounters& counters, TableRow& row, ResultsBlock& block)
{
    ResultsLine line;
    put_count(line, counters.interval, kCellWidth);
    if (--row.cells_left == 0) {
        put_row_tail(line, counters);
        row.cells_left = kCellsPerRow;
    }
    add_results_line(block, line);
}

void finish_table(const RunCounters& counters, const TableRow& row, ResultsBlock& block)
{
    // A full count means no row is open: the last cell closed it, or none was written.
    if (row.cells_left == kCellsPerRow)
        return;
    ResultsLine line;
    for (int cell = 0; cell < row.cells_left; ++cell)
        put_text(line, kBlankCell);
    put_row_tail(line, counters);
    add_results_line(block, line);
}
