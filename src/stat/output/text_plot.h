#pragma once
#include <cstdio>

#include "stat/figures/law.h"
#include "stat/pool/interval_counts.h"

// A compact histogram for the terminal, in the report's encoding: at most kMostTextRows rows of
// equal spans of spins, each a bar of the observed count and a mark at the count the law expects,
// on a logarithmic scale so that the rare long intervals still show. Drawn in ASCII, which both
// text encodings hold alike (without the backslash and tilde that code page 932 shows as other
// signs).
void write_text_plot(std::FILE* out, const Law& law, const IntervalCounts& counts);

inline constexpr int kMostTextRows = 20;
