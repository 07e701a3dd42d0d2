#include "stat/output/report.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

#include "common/text_encoding.h"
#include "stat/replay/cycle.h"
#include "stat/output/text_plot.h"

// The columns line up on a terminal that shows a full-width character in two columns, as the
// programs' own table does. Each row is built from its values, one cell a column, so that the
// columns of a table are chosen in one place: the sample and the law, or two samples and the law.

namespace {

constexpr double kPercent = 100;

// The columns a text takes on such a terminal: one for ASCII and half-width katakana, two for
// every other character.
constexpr int display_width(const char* utf8_text)
{
    int width = 0;
    for (const char* next = utf8_text; *next != '\0';) {
        shift_jis::Character c = shift_jis::decode_utf8(next);
        bool narrow = c.code_point < 0x80 || (c.code_point >= shift_jis::kHalfWidthFirst &&
                                              c.code_point <= shift_jis::kHalfWidthLast);
        width += narrow ? 1 : 2;
        next += c.utf8_length;
    }
    return width;
}

// A fixed text in the build's encoding with the columns it takes.
struct Heading {
    std::string text;
    int width = 0;
};

template <shift_jis::Utf8Text text>
Heading heading()
{
    return {encoded<text>, display_width(utf8<text>)};
}

Heading operator+(const Heading& first, const Heading& second)
{
    return {first.text + second.text, first.width + second.width};
}

// Right-aligned in `width` columns; a wider text takes the room it needs.
void append_cell(std::string& line, const Heading& text, int width)
{
    if (text.width < width)
        line.append(static_cast<std::size_t>(width - text.width), ' ');
    line += text.text;
}

// Figures are ASCII, one column a byte.
void append_cell(std::string& line, const std::string& figure, int width)
{
    append_cell(line, Heading{figure, static_cast<int>(figure.size())}, width);
}

__attribute__((format(printf, 1, 2))) std::string formatted(const char* format, ...)
{
    char text[64];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    return text;
}

// "1 / N", once in N hits or spins, in the look of the programs' brief lines: N with `decimals`
// in `digits` columns, or in exponent form where it would not fit; nothing ever seen has no N.
std::string one_in(double times, int digits, int decimals)
{
    if (!(times > 0) || !std::isfinite(times))
        return "---";
    std::string fixed = formatted("1 / %*.*f", digits, decimals, times);
    if (fixed.size() <= static_cast<std::size_t>(digits) + 4)
        return fixed;
    return formatted("1 / %*.3e", digits, times);
}

void write_line(std::FILE* out, const std::string& line)
{
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
}

// The block of totals.

void write_title(std::FILE* out, const Law& law)
{
    std::fprintf(out, encoded<"はまりの分布（当り確率1/%lldの理論値と比較）\n">, law.odds);
    std::fputs("\n", out);
}

void write_stopped_note(std::FILE* out, const ReportNotes& notes)
{
    if (notes.stopped)
        std::fputs(encoded<"　読み込みを中断しました：ここまでに読んだはまりの集計です.\n">, out);
}

void write_totals(std::FILE* out, const Statistics& statistics)
{
    std::fprintf(out, encoded<"　はまり数：%lld\n">, statistics.intervals);
    std::fprintf(out, encoded<"　総回転数：%lld\n">, statistics.spins);
}

// Each file's run in a form that makes it again, and the share of the generator's cycle it
// took; a run is the program's from the seed on, whatever the -s that made it modulo 65536.
void write_run(std::FILE* out, const RunNote& note)
{
    const FileRun& run = note.run;
    if (!note.same_as.empty()) {
        std::fprintf(out, encoded<"　実行：%s　%sと同じ実行です（大当り%lld回、重ねて数えません）\n">,
                     run.name.c_str(), note.same_as.c_str(), note.hits);
        return;
    }
    if (run.runs != 1) {
        std::fprintf(out, encoded<"　実行：%s　%lld通りの種に合います\n">, run.name.c_str(),
                     run.runs);
        return;
    }
    double share = static_cast<double>(run.outputs) / static_cast<double>(kCycleLength) * kPercent;
    std::fprintf(out,
                 run.intervals_replayed ? encoded<"　実行：%s　%s -s%u（周期の%.6f%%、はまりは再生）\n">
                                        : encoded<"　実行：%s　%s -s%u（周期の%.6f%%）\n">,
                 run.name.c_str(), program_name(run.program), static_cast<unsigned>(run.seed),
                 share);
}

// What it shares with the files before it, counted there, and a lap it repeats of itself.
void write_shared(std::FILE* out, const RunNote& note)
{
    const char* name = note.run.name.c_str();
    for (const SharedHits& shared : note.shared)
        std::fprintf(out, encoded<"　実行：%s　大当り%lld回は%sと同じです（重ねて数えません）\n">,
                     name, shared.hits, shared.with.c_str());
    if (note.longer_than_cycle)
        std::fprintf(out, encoded<"　実行：%s　周期より長い実行です（一周分だけ数えます）\n">, name);
}

void write_runs(std::FILE* out, const std::vector<RunNote>& runs)
{
    for (const RunNote& note : runs) {
        write_run(out, note);
        write_shared(out, note);
    }
}

// The table of moments and quantiles: a row a figure, a column a sample or the law.

constexpr int kFigureWidth = 10;

// The rows, in order; each label is padded in its text to the same width.
enum FigureRow { kMeanRow, kDeviationRow, kFirstQuantileRow, kLongestRow = kFirstQuantileRow + 4, kFigureRows };
static_assert(kLongestRow - kFirstQuantileRow == kQuantilesPerMille.size());

const char* const kFigureLabels[kFigureRows] = {
    encoded<"平均はまり  ">, encoded<"標準偏差    ">, encoded<"中央値      ">,
    encoded<"90%点       ">, encoded<"99%点       ">, encoded<"99.9%点     ">,
    encoded<"最大はまり  ">,
};
constexpr int kFigureLabelWidth = display_width(utf8<"平均はまり  ">);

struct FiguresColumn {
    Heading heading;
    std::array<std::string, kFigureRows> figures;  // blank where the column has none
};

FiguresColumn sample_column(const Heading& name, const Statistics& statistics)
{
    FiguresColumn column{name, {}};
    column.figures[kMeanRow] = formatted("%.2f", statistics.mean);
    column.figures[kDeviationRow] =
        statistics.has_deviation ? formatted("%.2f", statistics.standard_deviation) : "---";
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i)
        column.figures[kFirstQuantileRow + i] = formatted("%lld", statistics.quantiles[i]);
    column.figures[kLongestRow] = formatted("%lld", statistics.longest);
    return column;
}

// The law's quantiles are the same for every sample; the longest it expects depends on the
// sample's size, so a column beside two samples leaves it blank.
FiguresColumn law_column(const Law& law, const Statistics& statistics, bool with_longest)
{
    FiguresColumn column{heading<"理論">(), {}};
    column.figures[kMeanRow] = formatted("%.2f", law_mean(law));
    column.figures[kDeviationRow] = formatted("%.2f", law_standard_deviation(law));
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i)
        column.figures[kFirstQuantileRow + i] = formatted("%lld", statistics.law_quantiles[i]);
    if (with_longest)
        column.figures[kLongestRow] = formatted("%lld", statistics.expected_longest);
    return column;
}

// A blank figure at the end of a row leaves no spaces behind.
void write_trimmed(std::FILE* out, std::string line)
{
    line.erase(line.find_last_not_of(' ') + 1);
    write_line(out, line);
}

void write_figures(std::FILE* out, const std::vector<FiguresColumn>& columns)
{
    std::fputs("\n", out);
    std::string header(static_cast<std::size_t>(kFigureLabelWidth), ' ');
    for (std::size_t i = 0; i < columns.size(); ++i) {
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

// A chance as a share in percent; below what two decimals show, as less than that.
std::string percent_text(double chance)
{
    constexpr double kSmallestShown = 0.0001;
    if (chance < kSmallestShown)
        return std::string("0.01%") + encoded<"未満">;
    return formatted("%.2f%%", chance * kPercent);
}

// What the generator's column is, or why it is left out.
void write_cycle_note(std::FILE* out, const CycleReport& cycle)
{
    switch (cycle.column) {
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

// How alarming the longest is: the chance that the law's longest of as many intervals reaches it.
void write_longest_chance(std::FILE* out, const char* sample_name, const Statistics& statistics)
{
    std::fprintf(out, encoded<"　%s理論では、はまり%lld個の最大が%lld回以上になる確率は%sです.\n">,
                 sample_name, statistics.intervals, statistics.longest,
                 percent_text(statistics.longest_chance).c_str());
}

// The tail: a row a length, in tables that share the row labels so that each fits a terminal.
// The first has each sample's count and share beside the laws' shares; then how often such a dry
// spell comes, once in so many intervals ("1 / N" as the programs' brief lines have it) and once
// in so many spins played, the player's measure, for the samples and the ideal law, in one table
// when they fit and else in one table a measure. The generator's law shows its share alone.

constexpr int kTerminalColumns = 80;
constexpr int kTailLabelWidth = 11;
constexpr int kCountWidth = 10;
constexpr int kShareWidth = 11;
constexpr int kFrequencyWidth = 14;
constexpr int kSpinFrequencyWidth = 16;
constexpr int kFrequencyDigits = 9;
constexpr int kFrequencyDecimals = 2;
constexpr int kSpinFrequencyDigits = 11;

// A sample, or the ideal law, whose share of each row the row holds. The generator's law is a
// sample that is the whole population, the intervals of a lap, with no count and no frequencies.
struct TailSource {
    Heading name;
    const Statistics* sample = nullptr;  // none for the ideal law
    Heading count_heading{};             // a source without one has no count column
    bool with_frequencies = true;
};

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

std::vector<Count> tail_starts(const Statistics& statistics)
{
    std::vector<Count> starts;
    for (const TailRow& row : statistics.tail)
        starts.push_back(row.at_least);
    return starts;
}

void write_tail(std::FILE* out, const Law& law, const std::vector<TailSource>& sources,
                const Statistics& rows)
{
    for (const TailTable& table : tail_tables(sources))
        write_tail_table(out, law, table, rows);
}

// The verdict and the test: whether the sample departs from the law, or the two samples from
// each other, at the usual levels, said before the figures that settle it.

struct Verdicts {
    const char* departs;       // below 1 %
    const char* departs_at_5;  // from 1 % to 5 %
    const char* holds;         // 5 % or more
};

constexpr double kStrictLevel = 0.01;
constexpr double kUsualLevel = 0.05;

void write_verdict(std::FILE* out, const Verdicts& verdicts, double p_value)
{
    // A p-value that could not be worked out has no verdict.
    if (!(p_value >= 0))
        return;
    const char* verdict = p_value < kStrictLevel  ? verdicts.departs
                          : p_value < kUsualLevel ? verdicts.departs_at_5
                                                  : verdicts.holds;
    std::fputs(verdict, out);
}

void write_test(std::FILE* out, const FitTest& test)
{
    std::fprintf(out, encoded<"カイ二乗＝%.2f（自由度%d）　p＝%.4f\n">, test.chi_square,
                 test.degrees_of_freedom, test.p_value);
}

// Whether the sample departs from the law, and whether two samples depart from each other.
const Verdicts kFitVerdicts = {
    encoded<"判定：1%水準でも5%水準でも、理論の分布からずれています.\n">,
    encoded<"判定：5%水準では理論の分布からずれていますが、1%水準ではそうとは言えません.\n">,
    encoded<"判定：5%水準でも1%水準でも、理論の分布からずれているとは言えません.\n">,
};
const Verdicts kHomogeneityVerdicts = {
    encoded<"判定：1%水準でも5%水準でも、ＡとＢの分布は違っています.\n">,
    encoded<"判定：5%水準ではＡとＢの分布は違っていますが、1%水準ではそうとは言えません.\n">,
    encoded<"判定：5%水準でも1%水準でも、ＡとＢの分布が違っているとは言えません.\n">,
};

// The last lines: the verdict and the test, or why there is none.
void write_conclusion(std::FILE* out, bool has_test, const FitTest& test, const Verdicts& verdicts)
{
    std::fputs("\n", out);
    if (!has_test) {
        std::fprintf(out, encoded<"カイ二乗検定にははまりが%lld個以上必要です.\n">,
                     kFewestIntervalsForFit);
        return;
    }
    write_verdict(out, verdicts, test.p_value);
    write_test(out, test);
}

}  // namespace

void write_report(std::FILE* out, const Law& law, const Statistics& statistics,
                  const ReportNotes& notes)
{
    std::vector<FiguresColumn> figures = {sample_column(heading<"実測">(), statistics),
                                          law_column(law, statistics, true)};
    std::vector<TailSource> tail = {
        {.name = heading<"実測">(), .sample = &statistics, .count_heading = heading<"回数">()},
        {.name = heading<"理論">()}};
    // The lap's intervals are the whole of the generator's law: its figures are those of a sample
    // that is the population, whose deviation over n - 1 differs from the one over n by less than
    // a part in ten million, beyond the digits shown. Its tail has the sample's rows, those the
    // user named among them.
    Statistics lap;
    if (notes.cycle.column == CycleColumn::shown) {
        lap = compute_statistics(law, notes.cycle.lap->counts, tail_starts(statistics));
        figures.push_back(sample_column(heading<"周期">(), lap));
        tail.push_back({.name = heading<"周期">(), .sample = &lap, .with_frequencies = false});
    }
    write_title(out, law);
    write_stopped_note(out, notes);
    write_totals(out, statistics);
    write_runs(out, notes.runs);
    write_figures(out, figures);
    write_cycle_note(out, notes.cycle);
    write_longest_chance(out, "", statistics);
    write_tail(out, law, tail, statistics);
    if (notes.plotted != nullptr)
        write_text_plot(out, law, *notes.plotted);
    write_conclusion(out, statistics.has_fit, statistics.fit, kFitVerdicts);
}

void write_comparison(std::FILE* out, const Law& law, const Comparison& comparison,
                      const ReportNotes& notes)
{
    const Statistics& first = comparison.first.statistics;
    const Statistics& second = comparison.second.statistics;
    std::fprintf(out, encoded<"はまりの分布の比較（当り確率1/%lldの理論値も併記）\n">, law.odds);
    std::fputs("\n", out);
    write_stopped_note(out, notes);
    std::fprintf(out, encoded<"　Ａ：%s\n">, comparison.first.files.c_str());
    std::fprintf(out, encoded<"　Ｂ：%s\n">, comparison.second.files.c_str());
    std::fprintf(out, encoded<"　はまり数：Ａ %lld、Ｂ %lld\n">, first.intervals, second.intervals);
    std::fprintf(out, encoded<"　総回転数：Ａ %lld、Ｂ %lld\n">, first.spins, second.spins);
    write_figures(out, {sample_column(heading<"Ａ">(), first), sample_column(heading<"Ｂ">(), second),
                        law_column(law, first, false)});
    write_longest_chance(out, encoded<"Ａ：">, first);
    write_longest_chance(out, encoded<"Ｂ：">, second);
    write_tail(out, law,
               {{.name = heading<"Ａ">(), .sample = &first, .count_heading = heading<"Ａ回数">()},
                {.name = heading<"Ｂ">(), .sample = &second, .count_heading = heading<"Ｂ回数">()},
                {.name = heading<"理論">()}},
               first);
    write_conclusion(out, comparison.has_test, comparison.test, kHomogeneityVerdicts);
}

// Rows where the law expects less than this and nothing was read are left out: beyond the
// law's reach only the values read have rows, so that one long interval makes one row, not
// a row for every spin up to it.
constexpr double kLeastExpectedRow = 1e-9;

void write_histogram(std::FILE* out, const Law& law, const IntervalCounts& counts,
                     const LapLaw* lap)
{
    std::fputs(lap != nullptr ? "interval\tobserved\texpected\tcycle\n"
                              : "interval\tobserved\texpected\n",
               out);
    double n = static_cast<double>(counts.intervals);
    CountsInOrder sorted(counts);
    auto read = sorted.begin();
    auto write_row = [&](Count k) {
        Count observed = 0;
        if (read != sorted.end() && read->value == k)
            observed = (read++)->count;
        std::fprintf(out, "%lld\t%lld\t%.6g", k, observed, n * share_equal_to(law, k));
        if (lap != nullptr)
            std::fprintf(out, "\t%.6g", n * lap_share_equal_to(*lap, k));
        std::fputs("\n", out);
    };
    // A write error ends the table: it may have many rows to go.
    Count k = 1;
    for (; k <= counts.longest && n * share_equal_to(law, k) >= kLeastExpectedRow &&
           !std::ferror(out);
         ++k)
        write_row(k);
    while (read != sorted.end() && !std::ferror(out)) {
        if (read->value < k)
            ++read;
        else
            write_row(read->value);
    }
}
