#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/count.h"
#include "common/results_layout.h"
#include "common/text_encoding.h"
#include "stat/base/messages.h"
#include "stat/read/fields.h"
#include "stat/read/label.h"

// What one line holds, as its parser read it: a record of the kind of line it is, or what is
// wrong with it. Nothing here is held against the lines before it: that is the check's work. The
// texts point into the line.

// The layouts the programs write; none before a file's first line of one.
enum class Layout { none, list, list_hits, list_running, list_hits_running, table, brief };

// A list line: "%8lld " for the hit number (-m), "%5lld" for the interval, " %10lld %7.2f" for
// the running spins and average (-i).
struct ListLine {
    Layout layout = Layout::list;
    Count hits = 0;
    Count interval = 0;
    Count spins = 0;
    std::string_view average;
    Count average_hundredths = -1;  // when the line was read in its columns
};

inline bool has_hit_number(Layout layout)
{
    return layout == Layout::list_hits || layout == Layout::list_hits_running;
}

inline bool has_running(Layout layout)
{
    return layout == Layout::list_running || layout == Layout::list_hits_running;
}

// The table's header is its headings, then its rule.
struct TableHeadings {
    LabelEncoding encoding;
};
struct TableRule {};

// A row of the table: its cells' intervals, then the hits, spins and average at its last hit, or
// at the end of the run for a padded last row, whose blank cells end it.
struct TableRow {
    std::array<Count, kCellsPerRow> intervals;
    int cells = 0;
    bool padded = false;
    Count hits = 0;
    Count spins = 0;
    std::string_view average;
};

// A brief line, "%10lld / %10lld = 1 / %7.2f", at every thousandth hit.
struct BriefLine {
    Count hits = 0;
    Count spins = 0;
    std::string_view average;
};

// The blank line that ends a run's body, before its totals.
struct BlankLine {};

// A line of the totals that close a run: its label and what follows it, read as the line's
// value would be: a count for the spins, the hits and the longest interval, an aligned average
// or the mark of none for the average.
enum class TotalsItem { spins, hits, average, longest };
struct TotalsLine {
    TotalsItem item = TotalsItem::spins;
    LabelEncoding encoding = LabelEncoding::unknown;
    std::string_view value;
    Number count_read = Number::malformed;
    Count count = 0;
    bool no_average = false;
    bool average_read = false;
    std::string_view average;
};

// A line of --numbers input: one interval.
struct NumberLine {
    Count interval = 0;
};

// A line that holds nothing to read, such as a blank line among numbers.
struct SkippedLine {};

// A line the programs show on the screen, in a saved screen (2>&1): the banner's, the log file's,
// a progress line, the completion or interrupted message, a failed write's. The blank lines of
// these texts are theirs too.
struct ScreenLine {
    LabelEncoding encoding = LabelEncoding::unknown;
    bool begins_run = false;    // the banner's title, which every run begins with
    bool blank_before = false;  // its text has a blank line before it
    bool blank_after = false;   // or after it
};

// What is wrong with a line that a parser took for one of its kind: it only looks like one, a
// number that does not fit in 64 bits (whose text it keeps), or no whole number among numbers;
// or a whole number alone, out of the programs' columns, as another simulator writes them.
enum class LineFault { not_results, number_too_large, not_a_whole_number, bare_number };
struct LineProblem {
    LineFault fault = LineFault::not_results;
    std::string_view number;
};

using LineRecord = std::variant<ListLine, TableHeadings, TableRule, TableRow, BriefLine, BlankLine,
                                TotalsLine, NumberLine, SkippedLine, ScreenLine, LineProblem>;

// What a parser makes of a line: its record or its problem, or nothing for a line of another kind.
using Parsed = std::optional<LineRecord>;

// The part of a run a line is read for: its body, or the totals after it.
enum class RunPart { body, totals };

inline LineProblem not_a_results_line()
{
    return {LineFault::not_results, {}};
}

inline LineProblem number_too_large(std::string_view text)
{
    return {LineFault::number_too_large, text};
}

// The problem in the words of the message.
inline std::string problem_words(const LineProblem& problem)
{
    switch (problem.fault) {
    case LineFault::number_too_large:
        return formatted(encoded<"%.*s は64ビットに収まりません">,
                            static_cast<int>(problem.number.size()), problem.number.data());
    case LineFault::not_a_whole_number:
        return encoded<"整数ではありません">;
    case LineFault::bare_number:
        return encoded<"drawone・drawtwoの結果の行ではありません（整数だけの行は--numbersで読めます）">;
    default:
        return encoded<"drawone・drawtwoの結果の行ではありません">;
    }
}

// A parser's answer for a line it takes as its own: the record when every number read, else the
// number too large that stopped it, else a line that only looks like one of its kind.
template <class Record>
LineRecord record_or_problem(bool read, const Record& record, const CountReader& counts)
{
    if (read)
        return record;
    if (!counts.too_large.empty())
        return number_too_large(counts.too_large);
    return not_a_results_line();
}
