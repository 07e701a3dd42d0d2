#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "stat/figures/chi_square.h"
#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/output/report.h"

// Two samples side by side, the first named "Ａ" and the second "Ｂ", each with the names of its
// files and their runs, ending in the test of whether they come from one law.
struct ComparedSample {
    std::string files;  // the names of its files, as the report shows them
    Statistics statistics;
    Count spins = -1;  // that its files cover, as pooled; -1 for the intervals' own
    std::vector<RunNote> runs;
};

// The hits both samples hold, where every file's run is known, and those each alone holds: two
// samples of the same hits are no two samples, so the test compares only the latter.
struct CommonHits {
    bool known = false;
    Count both = 0;
    Count first_only = 0;
    Count second_only = 0;
};

struct Comparison {
    ComparedSample first;
    ComparedSample second;
    CommonHits common;
    bool has_test = false;  // enough intervals in both for the test
    FitTest test;
};

void write_comparison(std::FILE* out, const Law& law, const Comparison& comparison,
                      const ReportNotes& notes = {});
