#pragma once
#include <cstdio>
#include <vector>

#include "common/count.h"
#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/output/text_cells.h"

// The tail: a row a length, in tables that share the row labels so that each fits a terminal.
// The first has each sample's count and share beside the laws' shares; then how often such a dry
// spell comes, once in so many intervals ("1 / N" as the programs' brief lines have it) and once
// in so many spins played, the player's measure, for the samples and the ideal law, in one table
// when they fit and else in one table a measure. The generator's law shows its share alone.

// A sample, or the ideal law, whose share of each row the row holds. The generator's law is a
// sample that is the whole population, the intervals of a lap, with no count and no frequencies.
struct TailSource {
    Heading name;
    const Statistics* sample = nullptr;  // none for the ideal law
    Heading count_heading{};             // a source without one has no count column
    bool with_frequencies = true;
};

// The tables of the sources' tail; `rows` holds the rows' lengths and the ideal law's shares.
void write_tail(std::FILE* out, const Law& law, const std::vector<TailSource>& sources,
                const Statistics& rows);

// The lengths of a sample's tail rows, for another source to be shown on the same rows.
std::vector<Count> tail_starts(const Statistics& statistics);
