#pragma once
#include "common/results_layout.h"
#include "common/results_line.h"
#include "common/run_options.h"

// The row of the table being filled, owned by the run.
struct TableRow {
    int cells_left = kCellsPerRow;
};

// Written straight to the results stream, before the first cell.
void write_table_header();
void write_table_cell(const RunCounters& counters, TableRow& row, ResultsBlock& block);
// Pads a partly filled last row and closes it with its tail.
void finish_table(const RunCounters& counters, const TableRow& row, ResultsBlock& block);
