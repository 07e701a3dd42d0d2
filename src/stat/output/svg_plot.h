#pragma once
#include <cstdio>
#include <string>

#include "stat/figures/lap_law.h"
#include "stat/figures/law.h"
#include "stat/pool/interval_counts.h"

// A histogram of the intervals as a standalone SVG 1.1 image in UTF-8: the observed counts as
// bars and the law's expected counts as a line over them, on a logarithmic axis; with `lap`, the
// counts the generator's own law expects as a second line.
std::string make_plot_svg(const Law& law, const IntervalCounts& counts,
                          const LapLaw* lap = nullptr);

// Writes the plot as write_file_safely does; false after reporting "drawstat: PATH: reason".
bool write_plot_file(const char* path, const Law& law, const IntervalCounts& counts,
                     std::FILE* messages, const LapLaw* lap = nullptr);
