#pragma once
#include <cstdio>
#include <vector>

#include "stat/figures/day_figures.h"
#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/output/figures_table.h"
#include "stat/pool/interval_counts.h"
#include "stat/pool/run_pool.h"

// The report for a person at a terminal, in the programs' own texts and encoding, its sections in
// order: the head (the intervals read and the run of each file), the figures beside the law's
// and the generator's, the tail, the day's table when asked for, a histogram in text, and the
// verdict with the goodness of fit against the ideal law as the last line. Each section is
// written by a file of its own.

struct ReportNotes {
    std::vector<RunNote> runs;
    Count spins = -1;  // that the files' runs cover, as pooled; -1 for the intervals' own
    bool stopped = false;                     // reading was stopped by a signal
    const IntervalCounts* plotted = nullptr;  // the histogram in text of these, if any
    CycleReport cycle;                        // the generator's law, in a single sample's report
    const DayFigures* day = nullptr;          // --day's table, if asked for
};

void write_report(std::FILE* out, const Law& law, const Statistics& statistics,
                  const ReportNotes& notes = {});
