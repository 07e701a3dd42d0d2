#pragma once
#include <string_view>

#include "common/results_layout.h"
#include "stat/read/label.h"
#include "stat/read/records.h"

// The parsers, one a layout, each in a file of its own. A parser reads a line alone, with no
// state: into the record of its kind or the line's problem, or into nothing for a line of another
// kind. parse_line.h tries them in turn.

// List lines in any of their four layouts (list_line.cc), the general way: fields at runs of
// spaces, each checked for its alignment. Most are read in their columns first (list_line.h).
Parsed parse_list_line(std::string_view line);

// The table's lines (table_lines.cc): its two header lines, the headings and the rule, and its
// rows of ten cells, each closed by the hits, spins and average at its last hit. A line with a
// row's tail is taken for a row, as only a row has one.
Parsed parse_table_line(std::string_view line);

// Brief lines, "%10lld / %10lld = 1 / %7.2f" at every thousandth hit (brief_line.cc). A line
// with a slash is taken for one, as no other line of the layouts has one.
Parsed parse_brief_line(std::string_view line);

// The lines of the totals that close a run (totals_lines.cc): the spins, the hits, the average at
// single precision ("---" without a hit) and the longest interval, each after its label. A line
// that begins with one of the labels is taken for that line.
Parsed parse_totals_line(std::string_view line);

// The lines the programs show on the screen (screen_lines.cc), as a saved screen holds them among
// the results, with their colours or without: each is read by the format that writes it
// (common/screen_texts.h), each "%s" a colour's text or nothing, or the value the text puts there.
Parsed parse_screen_line(std::string_view line);

// --numbers input (number_line.cc): one whole number a line, the interval, with any spaces or
// tabs around it, as another simulator or a user's own data may give it. A blank line is skipped.
LineRecord parse_number_line(std::string_view line);

// The texts of the table's header and of the totals, by which a cut-off last line is known too.
inline constexpr Label kTableHeadingsLabel = label<kTableHeadings>();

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
