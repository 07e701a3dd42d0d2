#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "stat/figures/lap_law.h"
#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/output/text_cells.h"

// The table of moments and quantiles: a row a figure, a column a sample or a law. Beside it, what
// the column of the generator's own law is or why it is left out, and how alarming the longest
// interval is.

// The rows, in order.
enum FigureRow {
    kMeanRow,
    kDeviationRow,
    kFirstQuantileRow,
    kLongestRow = kFirstQuantileRow + 4,
    kFigureRows
};
static_assert(kLongestRow - kFirstQuantileRow == kQuantilesPerMille.size());

struct FiguresColumn {
    Heading heading;
    std::array<std::string, kFigureRows> figures;  // blank where the column has none
};

FiguresColumn sample_column(const Heading& name, const Statistics& statistics);

// The law's quantiles are the same for every sample; its longest, the median of the longest of as
// many intervals, depends on the sample's size, so a column beside two samples leaves it blank.
FiguresColumn law_column(const Law& law, const Statistics& statistics, bool with_longest);

void write_figures(std::FILE* out, const std::vector<FiguresColumn>& columns);

// The column of the generator's own law, beside the ideal law's: shown when every file names its
// run and all are runs of one program; else left out, with a note that says why, or silently
// when the runs were not replayed.
enum class CycleColumn { shown, both_programs, runs_unknown, not_replayed };
struct CycleReport {
    CycleColumn column = CycleColumn::not_replayed;
    const LapLaw* lap = nullptr;  // when shown
};

void write_cycle_note(std::FILE* out, const CycleReport& cycle);

// What the law's longest is: the median of the longest of as many intervals of the law.
void write_law_longest_note(std::FILE* out, const Statistics& statistics);

// The chance that the law's longest of as many intervals reaches the sample's, for the sample
// named (none for a report of one).
void write_longest_chance(std::FILE* out, const Heading& sample_name, const Statistics& statistics);
