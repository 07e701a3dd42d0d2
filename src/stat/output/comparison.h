#pragma once
#include <cstdio>
#include <string>

#include "stat/figures/chi_square.h"
#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/output/report.h"

// Two samples side by side, the first named "Ａ" and the second "Ｂ", each with the names of its
// files, ending in the test of whether they come from one law.
struct ComparedSample {
    std::string files;  // the names of its files, as the report shows them
    Statistics statistics;
    Count spins = -1;  // that its files cover, as pooled; -1 for the intervals' own
};

struct Comparison {
    ComparedSample first;
    ComparedSample second;
    bool has_test = false;  // enough intervals in both for the test
    FitTest test;
};

void write_comparison(std::FILE* out, const Law& law, const Comparison& comparison,
                      const ReportNotes& notes = {});
