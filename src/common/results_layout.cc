/*
 * Builds the table header's column numbers and rule, one piece per cell.
 */
#include "common/results_layout.h"

#include <cstdio>

std::string table_column_numbers()
{
    std::string numbers;
    for (int column = 1; column <= kCellsPerRow; ++column) {
        char cell[16];
        std::snprintf(cell, sizeof cell, kTableColumnNumberFormat, column);
        numbers += cell;
    }
    return numbers;
}

std::string table_rule()
{
    std::string rule;
    for (int column = 1; column <= kCellsPerRow; ++column)
        rule += kTableCellRule;
    // Ten cells of 5 characters and the 29 of the tail give 79 columns.
    return rule + kTableTailRule;
}
