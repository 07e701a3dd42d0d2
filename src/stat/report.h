#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "stat/interval_counts.h"
#include "stat/law.h"
#include "stat/run_search.h"
#include "stat/statistics.h"

// What the report says of each file's run: `same_as` names the file that holds the same run
// further, whose intervals alone are counted.
struct RunNote {
    FileRun run;
    std::string same_as;
};

// The report for a person at a terminal, in the programs' own texts and encoding: the intervals
// read, the run of each file, their statistics beside the law's, the tail, and the goodness of
// fit as the last line.
void write_report(std::FILE* out, const Law& law, const Statistics& statistics,
                  const std::vector<RunNote>& runs);

// A tab-separated table for other tools: every interval value from 1 to the longest read, with
// the observed count and the law's expected count for as many intervals.
void write_histogram(std::FILE* out, const Law& law, const IntervalCounts& counts);
