#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "stat/figures/lap_law.h"
#include "stat/pool/interval_counts.h"
#include "stat/figures/law.h"
#include "stat/pool/run_pool.h"
#include "stat/figures/statistics.h"

// The column of the generator's own law, beside the ideal law's: shown when every file names its
// run and all are runs of one program; else left out, with a note that says why, or silently
// when the runs were not replayed.
enum class CycleColumn { shown, both_programs, runs_unknown, not_replayed };
struct CycleReport {
    CycleColumn column = CycleColumn::not_replayed;
    const LapLaw* lap = nullptr;  // when shown
};

// The report for a person at a terminal, in the programs' own texts and encoding: the intervals
// read, the run of each file, their statistics beside the law's (and the generator's), the tail,
// a histogram in text, a verdict in words and the goodness of fit against the ideal law as the
// last line.

struct ReportNotes {
    std::vector<RunNote> runs;
    bool stopped = false;                     // reading was stopped by a signal
    const IntervalCounts* plotted = nullptr;  // the histogram in text of these, if any
    CycleReport cycle;                        // the generator's law, in a single sample's report
};

void write_report(std::FILE* out, const Law& law, const Statistics& statistics,
                  const ReportNotes& notes = {});

// Two samples side by side, the first named "Ａ" and the second "Ｂ", each with the names of its
// files, ending in the test of whether they come from one law.
struct ComparedSample {
    std::string files;  // the names of its files, as the report shows them
    Statistics statistics;
};

struct Comparison {
    ComparedSample first;
    ComparedSample second;
    bool has_test = false;  // enough intervals in both for the test
    FitTest test;
};

void write_comparison(std::FILE* out, const Law& law, const Comparison& comparison,
                      const ReportNotes& notes = {});

// A tab-separated table for other tools: every interval value from 1 to the longest read, with
// the observed count and the law's expected count for as many intervals, and the generator's
// law's in a column `cycle` when `lap` is given.
void write_histogram(std::FILE* out, const Law& law, const IntervalCounts& counts,
                     const LapLaw* lap = nullptr);
