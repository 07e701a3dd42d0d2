#pragma once
#include <string_view>

#include "common/results_layout.h"
#include "stat/read/label.h"
#include "stat/read/records.h"

// The parser of the lines of the totals that close a run: the spins, the hits, the average at
// single precision ("---" without a hit) and the longest interval, each after its label. A line
// that begins with one of the labels is taken for that line.
Parsed parse_totals_line(std::string_view line);

struct TotalsLabel {
    TotalsItem item;
    Label label;
};

inline constexpr TotalsLabel kTotalsLabels[] = {
    {TotalsItem::spins, label<kTotalsSpinsLabel>()},
    {TotalsItem::hits, label<kTotalsHitsLabel>()},
    {TotalsItem::average, label<kTotalsAverageLabel>()},
    {TotalsItem::longest, label<kTotalsLongestLabel>()},
};
