#include "stat/output/tail_tables.h"

#include <cstddef>
#include <string>

#include "common/text_encoding.h"

namespace {

constexpr int kTerminalColumns = 80;
constexpr int kTailLabelWidth = 11;
constexpr int kCountWidth = 10;
constexpr int kShareWidth = 11;
constexpr int kFrequencyWidth = 14;
constexpr int kSpinFrequencyWidth = 16;
constexpr int kFrequencyDigits = 9;
constexpr int kFrequencyDecimals = 2;
constexpr int kSpinFrequencyDigits = 11;

enum class TailMeasure { count, share, frequency, spin_frequency };

struct TailColumn {
    const TailSource* source;
    TailMeasure measure;
};
using TailTable = std::vector<TailColumn>;

int column_width(TailMeasure measure)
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

int table_width(const TailTable& table)
{
    int width = kTailLabelWidth;
    for (const TailColumn& column : table)
        width += column_width(column.measure);
    return width;
}

// The columns of a frequency for every source that has frequencies, in the sources' order.
TailTable frequency_columns(const std::vector<TailSource>& sources, TailMeasure measure)
{
    TailTable table;
    for (const TailSource& source : sources)
        if (source.with_frequencies)
            table.push_back({&source, measure});
    return table;
}

std::vector<TailTable> tail_tables(const std::vector<TailSource>& sources)
{
    TailTable shares;
    for (const TailSource& source : sources) {
        if (!source.count_heading.text.empty())
            shares.push_back({&source, TailMeasure::count});
        shares.push_back({&source, TailMeasure::share});
    }
    TailTable frequencies = frequency_columns(sources, TailMeasure::frequency);
    TailTable spin_frequencies = frequency_columns(sources, TailMeasure::spin_frequency);
    TailTable both = frequencies;
    both.insert(both.end(), spin_frequencies.begin(), spin_frequencies.end());
    if (table_width(both) <= kTerminalColumns)
        return {shares, both};
    return {shares, frequencies, spin_frequencies};
}

// The cell of one column in a row; `rows` holds the ideal law's share of each.
std::string tail_cell(const Law& law, const TailColumn& column, const Statistics& rows,
                      std::size_t row_index)
{
    const Statistics* sample = column.source->sample;
    double share = rows.tail[row_index].law_share;
    double spins_per_one = static_cast<double>(law.odds) / share;
    if (sample != nullptr) {
        const TailRow& own = sample->tail[row_index];
        share = own.observed_share;
        spins_per_one = static_cast<double>(sample->spins) / static_cast<double>(own.count);
    }
    switch (column.measure) {
    case TailMeasure::count:
        return formatted("%lld", sample->tail[row_index].count);
    case TailMeasure::share:
        return formatted("%.3f%%", share * kPercent);
    case TailMeasure::frequency:
        return one_in(1 / share, kFrequencyDigits, kFrequencyDecimals);
    case TailMeasure::spin_frequency:
        return one_in(spins_per_one, kSpinFrequencyDigits, 0);
    }
    return {};
}

void write_tail_table(std::FILE* out, const Law& law, const TailTable& table,
                      const Statistics& rows)
{
    std::fputs("\n", out);
    Heading label = heading<"はまり">();
    std::string header =
        label.text + std::string(static_cast<std::size_t>(kTailLabelWidth - label.width), ' ');
    for (const TailColumn& column : table)
        append_cell(header, column_heading(column), column_width(column.measure));
    write_line(out, header);
    for (std::size_t i = 0; i < rows.tail.size(); ++i) {
        std::string line = formatted("%5lld", rows.tail[i].at_least) + encoded<"回以上">;
        for (const TailColumn& column : table)
            append_cell(line, tail_cell(law, column, rows, i), column_width(column.measure));
        write_line(out, line);
    }
}

}  // namespace

void write_tail(std::FILE* out, const Law& law, const std::vector<TailSource>& sources,
                const Statistics& rows)
{
    for (const TailTable& table : tail_tables(sources))
        write_tail_table(out, law, table, rows);
}

std::vector<Count> tail_starts(const Statistics& statistics)
{
    std::vector<Count> starts;
    for (const TailRow& row : statistics.tail)
        starts.push_back(row.at_least);
    return starts;
}
