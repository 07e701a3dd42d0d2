/*
 * Turns the tail of an interval distribution into two or three text tables and writes them to a
 * stream. The row labels are made first, because their width is part of each table's width. The
 * cells are then formatted, which can widen a column, and only after that is it known whether both
 * kinds of frequency fit side by side. Cells, samples and labels are matched by row index, so the
 * rows passed in fix the number and order of rows for every source. A source without a sample
 * takes its shares from those rows and its frequencies from the law.
 */
#include "stat/output/tail_tables.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/text_encoding.h"

namespace {

constexpr int kTailLabelWidth = 11;
constexpr int kCountWidth = 10;
constexpr int kShareWidth = 11;
constexpr int kFrequencyWidth = 14;
constexpr int kSpinFrequencyWidth = 16;
constexpr int kFrequencyDecimals = 2;
// "1 / " before the frequency's figure, and a space before every cell.
constexpr int kOneInWidth = 4;
// What is left for N itself: 14 - 1 - 4 = 9 characters here and 16 - 1 - 4 = 11 for spins.
// Changing a column's width changes the room given to one_in with it.
constexpr int kFrequencyDigits = kFrequencyWidth - 1 - kOneInWidth;
constexpr int kSpinFrequencyDigits = kSpinFrequencyWidth - 1 - kOneInWidth;

enum class TailMeasure { count, share, frequency, spin_frequency };

// A column of a table, with its cell of every row and its width: the measure's, or more where
// a law's frequency is a power of ten whose exponent alone needs more.
struct TailColumn {
    // Points into the caller's vector of sources, which must outlive the column and its copies.
    const TailSource* source;
    TailMeasure measure;
    std::vector<std::string> cells;
    int width = 0;
};
using TailTable = std::vector<TailColumn>;

int measure_width(TailMeasure measure)
{
    switch (measure) {
    case TailMeasure::count:
        return kCountWidth;
    case TailMeasure::share:
        return kShareWidth;
    case TailMeasure::frequency:
        return kFrequencyWidth;
    case TailMeasure::spin_frequency:
        return kSpinFrequencyWidth;
    }
    return 0;
}

Heading column_heading(const TailColumn& column)
{
    const TailSource& source = *column.source;
    switch (column.measure) {
    case TailMeasure::count:
        return source.count_heading;
    case TailMeasure::share:
        return source.name + heading<"割合">();
    case TailMeasure::frequency:
        return source.name + heading<"頻度">();
    case TailMeasure::spin_frequency:
        return source.name + heading<"回転頻度">();
    }
    return {};
}

// The ideal law's frequencies of a row, once in so many intervals and spins; from the logarithm
// of its share where the share or a frequency lies beyond the range of a double, as at 150000
// spins at 1/200, once in about 3.4 x 10^326 intervals.
std::string law_frequency(const Law& law, const TailRow& row, TailMeasure measure)
{
    double share = row.law_share;
    double times = measure == TailMeasure::frequency ? 1 / share : law.odds / share;
    int digits = measure == TailMeasure::frequency ? kFrequencyDigits : kSpinFrequencyDigits;
    // A share below DBL_MIN has lost digits or is zero, and a normal one can still give an
    // infinite quotient, so both are tested before the quotient is used.
    if (share >= DBL_MIN && std::isfinite(times))
        return one_in(times, digits, measure == TailMeasure::frequency ? kFrequencyDecimals : 0);
    // Lengths are whole numbers, so "at least 200" is "longer than 199". The minus sign turns the
    // logarithm of the share into that of 1 / share, and adding the logarithm of the odds below
    // stands for multiplying by them.
    double log10_times = -log10_share_longer_than(law, static_cast<double>(row.at_least - 1));
    if (measure == TailMeasure::spin_frequency)
        log10_times += std::log10(law.odds);
    return one_in_power_of_ten(log10_times, digits);
}

// The cell of one column in a row; `rows` holds the ideal law's share of each.
std::string tail_cell(const Law& law, const TailColumn& column, const Statistics& rows,
                      std::size_t row_index)
{
    const Statistics* sample = column.source->sample;
    const TailRow& row = rows.tail[row_index];
    // After this return a null sample can only mean the share measure, which is why the count case
    // below uses the pointer without a check.
    if (sample == nullptr && column.measure != TailMeasure::share)
        return law_frequency(law, row, column.measure);
    double share = row.law_share;
    double spins_per_one = 0;
    if (sample != nullptr) {
        // Taken by index and not by length: the sample's tail must be built on the same row
        // lengths as `rows`, with no fewer rows.
        const TailRow& own = sample->tail[row_index];
        share = own.observed_share;
        // A row that no interval reached has a count of 0, and the floating-point division then
        // gives infinity or NaN, which one_in shows as "---". The same happens to 1 / share below.
        spins_per_one = static_cast<double>(sample->spins) / static_cast<double>(own.count);
    }
    switch (column.measure) {
    case TailMeasure::count:
        // One column stays free for the space before the cell, so a count has nine characters:
        // 1234567890 needs ten and becomes "1.235e+09".
        return fitted_count(sample->tail[row_index].count, kCountWidth - 1);
    case TailMeasure::share:
        return share_text(share);
    case TailMeasure::frequency:
        return one_in(1 / share, kFrequencyDigits, kFrequencyDecimals);
    case TailMeasure::spin_frequency:
        return one_in(spins_per_one, kSpinFrequencyDigits, 0);
    }
    return {};
}

TailColumn tail_column(const Law& law, const TailSource& source, TailMeasure measure,
                       const Statistics& rows)
{
    TailColumn column{&source, measure, {}, measure_width(measure)};
    for (std::size_t i = 0; i < rows.tail.size(); ++i) {
        column.cells.push_back(tail_cell(law, column, rows, i));
        // Cells are ASCII here, so bytes are columns, and the 1 is the space before the cell. "1 /
        // 3.40e+326" needs 14 and keeps the usual width, while "1 / 1e+1000000" needs 15 and
        // widens the column for all its rows.
        column.width = std::max(column.width, static_cast<int>(column.cells.back().size()) + 1);
    }
    return column;
}

// The rows' labels, "  200回以上", their lengths right-aligned to the longest.
struct TailLabels {
    std::vector<std::string> texts;
    int width = kTailLabelWidth;
};

// The first pass finds the width and the second pads to it. The unit takes 6 columns, so the least
// width of 11 leaves five for digits and 200 gets two spaces before it; 100000 widens the labels
// to 12.
TailLabels tail_labels(const Statistics& rows)
{
    constexpr int kUnitWidth = display_width(utf8<"回以上">);
    TailLabels labels;
    for (const TailRow& row : rows.tail)
        labels.width = std::max(labels.width,
                                static_cast<int>(std::to_string(row.at_least).size()) + kUnitWidth);
    for (const TailRow& row : rows.tail)
        labels.texts.push_back(formatted("%*lld", labels.width - kUnitWidth, row.at_least) +
                               encoded<"回以上">);
    return labels;
}

int table_width(const TailLabels& labels, const TailTable& table)
{
    int width = labels.width;
    for (const TailColumn& column : table)
        width += column.width;
    return width;
}

// The columns of a frequency for every source that has frequencies, in the sources' order.
TailTable frequency_columns(const Law& law, const std::vector<TailSource>& sources,
                            TailMeasure measure, const Statistics& rows)
{
    TailTable table;
    for (const TailSource& source : sources)
        if (source.with_frequencies)
            table.push_back(tail_column(law, source, measure, rows));
    return table;
}

std::vector<TailTable> tail_tables(const Law& law, const std::vector<TailSource>& sources,
                                   const Statistics& rows, const TailLabels& labels)
{
    TailTable shares;
    for (const TailSource& source : sources) {
        // The heading must stay empty for a source without a sample, since tail_cell has no count
        // to show for it.
        if (!source.count_heading.text.empty())
            shares.push_back(tail_column(law, source, TailMeasure::count, rows));
        shares.push_back(tail_column(law, source, TailMeasure::share, rows));
    }
    TailTable frequencies = frequency_columns(law, sources, TailMeasure::frequency, rows);
    TailTable spin_frequencies = frequency_columns(law, sources, TailMeasure::spin_frequency, rows);
    TailTable both = frequencies;
    both.insert(both.end(), spin_frequencies.begin(), spin_frequencies.end());
    // The widths are the final ones, after any widening. With usual widths two sources take 11 + 2
    // * 14 + 2 * 16 = 71 columns and share a table; three would take 11 + 42 + 48 = 101 and are
    // split by measure.
    if (table_width(labels, both) <= kTerminalColumns)
        return {shares, both};
    return {shares, frequencies, spin_frequencies};
}

void write_tail_table(std::FILE* out, const TailTable& table, const TailLabels& labels)
{
    std::fputs("\n", out);
    Heading label = heading<"はまり">();
    // Padded by columns and not by bytes, which differ for kana in UTF-8. The heading takes 6
    // columns and the labels at least 11, so the difference cannot be negative before the cast to
    // an unsigned type.
    std::string header =
        label.text + std::string(static_cast<std::size_t>(labels.width - label.width), ' ');
    for (const TailColumn& column : table)
        append_cell(header, column_heading(column), column.width);
    write_line(out, header);
    for (std::size_t i = 0; i < labels.texts.size(); ++i) {
        std::string line = labels.texts[i];
        for (const TailColumn& column : table)
            append_cell(line, column.cells[i], column.width);
        write_line(out, line);
    }
}

}  // namespace

void write_tail(std::FILE* out, const Law& law, const std::vector<TailSource>& sources,
                const Statistics& rows)
{
    // Made once for all tables, so that the same row starts its cells at the same column in each.
    TailLabels labels = tail_labels(rows);
    for (const TailTable& table : tail_tables(law, sources, rows, labels))
        write_tail_table(out, table, labels);
}

std::vector<Count> tail_starts(const Statistics& statistics)
{
    std::vector<Count> starts;
    for (const TailRow& row : statistics.tail)
        starts.push_back(row.at_least);
    return starts;
}
