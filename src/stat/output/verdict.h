#pragma once
#include <cstdio>
#include <string>

#include "stat/figures/chi_square.h"

// The last lines of a report: the verdict in words, whether the sample departs from the law, or
// the two samples from each other, at the usual levels, said before the test that settles it.

struct Verdicts {
    const char* departs;       // below 1 %
    const char* departs_at_5;  // from 1 % to 5 %
    const char* holds;         // 5 % or more
};

extern const Verdicts kFitVerdicts;
extern const Verdicts kHomogeneityVerdicts;

// The verdict and the test, or, without one, why there is none: too few intervals, unless
// `reason` says why in other words.
void write_conclusion(std::FILE* out, bool has_test, const FitTest& test, const Verdicts& verdicts,
                      const std::string& reason = "");
