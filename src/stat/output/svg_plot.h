#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "stat/figures/lap_law.h"
#include "stat/pool/interval_counts.h"
#include "stat/figures/law.h"

// A histogram of the intervals as a standalone SVG 1.1 image in UTF-8: the observed counts as
// bars and the law's expected counts as a line over them, on a logarithmic axis; with `lap`, the
// counts the generator's own law expects as a second line.
std::string make_plot_svg(const Law& law, const IntervalCounts& counts,
                          const LapLaw* lap = nullptr);

// Writes the plot to a new file beside `path`, or beside the file its symbolic links lead to, and
// renames it into place, so that a failure never leaves half a plot under that name; a device or
// a FIFO is written through instead, and stays what it is. False after reporting
// "drawstat: PATH: reason".
bool write_plot_file(const char* path, const Law& law, const IntervalCounts& counts,
                     std::FILE* messages, const LapLaw* lap = nullptr);

// False after reporting it when the plot would go to one of the files to be read, or to what
// standard input reads (when no files are named, or "-"): the plot would replace the log.
bool plot_is_not_an_input(const char* path, const std::vector<const char*>& files,
                          std::FILE* messages);
