/*
 * Builds and prints the table of moments and quantiles, with the notes that explain it.
 * sample_column and law_column turn numbers into text already fitted to the column, one string a
 * row in FigureRow order, and write_figures then lays the columns side by side without knowing
 * which is a sample and which the law. The notes are separate calls, so that each report prints
 * only those that suit its columns.
 */
#include "stat/output/figures_table.h"

#include <cstddef>

#include "common/text_encoding.h"
#include "stat/replay/replay.h"

namespace {

// Ten columns hold 9999999.99 in full; 10000000.00 needs eleven and goes to exponent form.
constexpr int kFigureWidth = 10;

// Each label is padded in its text to the same width.
const char* const kFigureLabels[kFigureRows] = {
    encoded<"平均はまり  ">, encoded<"標準偏差    ">, encoded<"中央値      ">,
    encoded<"90%点       ">, encoded<"99%点       ">, encoded<"99.9%点     ">,
    encoded<"最大はまり  ">,
};
// Five characters of two columns and two spaces make 12, which every label must match or its row
// shifts against the header.
constexpr int kFigureLabelWidth = display_width(utf8<"平均はまり  ">);

// A figure that its column does not hold is written in exponent form.
std::string figure_text(double figure)
{
    return fitted(formatted("%.2f", figure), figure, kFigureWidth);
}

std::string figure_text(Count figure)
{
    return fitted_count(figure, kFigureWidth);
}

}  // namespace

FiguresColumn sample_column(const Heading& name, const Statistics& statistics)
{
    FiguresColumn column{name, {}};
    column.figures[kMeanRow] = figure_text(statistics.mean);
    // Dashes mark a deviation that the sample cannot give, where a blank would mean that the
    // column has no such figure.
    column.figures[kDeviationRow] =
        statistics.has_deviation ? figure_text(statistics.standard_deviation) : "---";
    // The quantiles fill consecutive rows: with four of them, i = 3 lands on row 5, just before
    // kLongestRow at 6.
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i)
        column.figures[kFirstQuantileRow + i] = figure_text(statistics.quantiles[i]);
    column.figures[kLongestRow] = figure_text(statistics.longest);
    return column;
}

// Mean and deviation come from the law itself, while the quantiles and the median longest are read
// from the sample's statistics, where they are already computed.
FiguresColumn law_column(const Law& law, const Statistics& statistics, bool with_longest)
{
    FiguresColumn column{heading<"理論">(), {}};
    column.figures[kMeanRow] = figure_text(law_mean(law));
    column.figures[kDeviationRow] = figure_text(law_standard_deviation(law));
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i)
        column.figures[kFirstQuantileRow + i] = figure_text(statistics.law_quantiles[i]);
    if (with_longest)
        column.figures[kLongestRow] = figure_text(statistics.law_median_longest);
    return column;
}

void write_figures(std::FILE* out, const std::vector<FiguresColumn>& columns)
{
    std::fputs("\n", out);
    std::string header(static_cast<std::size_t>(kFigureLabelWidth), ' ');
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The space goes between columns only, in the header and the rows alike, so that headings
        // stay above their figures.
        if (i > 0)
            header += ' ';
        append_cell(header, columns[i].heading, kFigureWidth);
    }
    write_line(out, header);
    for (int row = 0; row < kFigureRows; ++row) {
        std::string line = kFigureLabels[row];
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                line += ' ';
            append_cell(line, columns[i].figures[static_cast<std::size_t>(row)], kFigureWidth);
        }
        write_trimmed(out, line);
    }
}

void write_cycle_note(std::FILE* out, const CycleReport& cycle)
{
    switch (cycle.column) {
    // The lap is read only in this case, so a report marked shown must carry one.
    case CycleColumn::shown:
        std::fprintf(out, encoded<"　周期＝%sの乱数の全周期（はまり%lld個）\n"
                                   "　この乱数の出す最大はまりは%lld回です.\n">,
                     program_name(cycle.lap->program), cycle.lap->counts.intervals,
                     cycle.lap->counts.longest);
        break;
    case CycleColumn::both_programs:
        std::fputs(encoded<"　drawoneとdrawtwoの記録をまとめたので周期の分布は出しません.\n">, out);
        break;
    case CycleColumn::runs_unknown:
        std::fputs(encoded<"　種を決められない記録があり、周期の分布は出しません.\n">, out);
        break;
    case CycleColumn::not_replayed:
        break;
    }
}

// Explains the figure that law_column writes when with_longest is true, so it belongs under a
// table that has it.
void write_law_longest_note(std::FILE* out, const Statistics& statistics)
{
    std::fprintf(out, encoded<"　理論の最大はまりは、理論のはまり%lld個の最大の中央値です.\n">,
                 statistics.intervals);
}

// The two counts take the room the line leaves, in exponent form when they need more.
void write_longest_chance(std::FILE* out, const Heading& sample_name, const Statistics& statistics)
{
    // Measured without the two counts and with the chance in its long form, so the rest of the
    // line is theirs.
    constexpr int kWidestText =
        display_width(utf8<"　理論では、はまり個の最大が回以上になる確率は0.01%未満です.">);
    int room = kTerminalColumns - kWidestText - sample_name.width;
    std::string intervals = formatted("%lld", statistics.intervals);
    std::string longest = formatted("%lld", statistics.longest);
    // The counts share the room: with 16 columns, 12 digits and 4 both stay whole. Digits take one
    // column each, so size() is their width.
    if (intervals.size() + longest.size() > static_cast<std::size_t>(room)) {
        intervals = fitted_count(statistics.intervals, room / 2);
        // The second share is the remainder, so that an odd room is used up: 17 gives 8 and 9.
        longest = fitted_count(statistics.longest, room - room / 2);
    }
    std::fprintf(out, encoded<"　%s理論では、はまり%s個の最大が%s回以上になる確率は%sです.\n">,
                 sample_name.text.c_str(), intervals.c_str(), longest.c_str(),
                 percent_text(statistics.longest_chance).c_str());
}
