#include "stat/report.h"

#include <cstddef>

#include "common/text_encoding.h"
#include "stat/cycle.h"

// The columns line up on a terminal that shows a full-width character in two columns, as the
// programs' own table does; each label is padded in its text to the width of the first column.

namespace {

constexpr int kFrequencyLength = 16;
constexpr double kPercent = 100;

// A share as "1 / N", in the look of the programs' brief lines; a share of nothing has no N.
struct Frequency {
    char text[kFrequencyLength];
};

Frequency one_in(double share)
{
    Frequency frequency;
    if (share > 0)
        std::snprintf(frequency.text, sizeof frequency.text, "1 / %9.2f", 1 / share);
    else
        std::snprintf(frequency.text, sizeof frequency.text, "---");
    return frequency;
}

void write_totals(std::FILE* out, const Law& law, const Statistics& statistics)
{
    std::fprintf(out, encoded<"はまりの分布（当り確率1/%lldの理論値と比較）\n">, law.odds);
    std::fputs("\n", out);
    std::fprintf(out, encoded<"　はまり数：%lld\n">, statistics.intervals);
    std::fprintf(out, encoded<"　総回転数：%lld\n">, statistics.spins);
}

// Each file's run in a form that makes it again, and the share of the generator's cycle it
// took; a run is the program's from the seed on, whatever the -s that made it modulo 65536.
void write_run(std::FILE* out, const RunNote& note)
{
    const FileRun& run = note.run;
    if (!note.same_as.empty()) {
        std::fprintf(out, encoded<"　実行：%s　%sと同じ実行です（重ねて数えません）\n">,
                     run.name.c_str(), note.same_as.c_str());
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

void write_runs(std::FILE* out, const std::vector<RunNote>& runs)
{
    for (const RunNote& note : runs)
        write_run(out, note);
}

void write_moments_and_quantiles(std::FILE* out, const Law& law, const Statistics& statistics)
{
    std::fputs("\n", out);
    std::fputs(encoded<"                  実測       理論\n">, out);
    std::fprintf(out, encoded<"平均はまり  %10.2f %10.2f\n">, statistics.mean, law_mean(law));
    char deviation[kFrequencyLength] = "---";
    if (statistics.has_deviation)
        std::snprintf(deviation, sizeof deviation, "%.2f", statistics.standard_deviation);
    std::fprintf(out, encoded<"標準偏差    %10s %10.2f\n">, deviation,
                 law_standard_deviation(law));
    const char* const labels[] = {
        encoded<"中央値      %10lld %10lld\n">,
        encoded<"90%%点       %10lld %10lld\n">,
        encoded<"99%%点       %10lld %10lld\n">,
        encoded<"99.9%%点     %10lld %10lld\n">,
    };
    static_assert(std::size(labels) == kQuantilesPerMille.size());
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i)
        std::fprintf(out, labels[i], statistics.quantiles[i], statistics.law_quantiles[i]);
    std::fprintf(out, encoded<"最大はまり  %10lld %10lld\n">, statistics.longest,
                 statistics.expected_longest);
}

void write_tail(std::FILE* out, const Statistics& statistics)
{
    std::fputs("\n", out);
    std::fputs(encoded<"はまり           回数   実測割合      実測頻度   理論割合      理論頻度\n">, out);
    for (const TailRow& row : statistics.tail)
        std::fprintf(out, encoded<"%5lld回以上%10lld%10.3f%%%14s%10.3f%%%14s\n">, row.at_least,
                     row.count, row.observed_share * kPercent, one_in(row.observed_share).text,
                     row.law_share * kPercent, one_in(row.law_share).text);
}

void write_fit(std::FILE* out, const Statistics& statistics)
{
    std::fputs("\n", out);
    if (!statistics.has_fit) {
        std::fprintf(out, encoded<"カイ二乗検定にははまりが%lld個以上必要です.\n">,
                     kFewestIntervalsForFit);
        return;
    }
    std::fprintf(out, encoded<"カイ二乗＝%.2f（自由度%d）　p＝%.4f\n">, statistics.fit.chi_square,
                 statistics.fit.degrees_of_freedom, statistics.fit.p_value);
}

}  // namespace

void write_report(std::FILE* out, const Law& law, const Statistics& statistics,
                  const std::vector<RunNote>& runs)
{
    write_totals(out, law, statistics);
    write_runs(out, runs);
    write_moments_and_quantiles(out, law, statistics);
    write_tail(out, statistics);
    write_fit(out, statistics);
}

// Rows where the law expects less than this and nothing was read are left out: beyond the
// law's reach only the values read have rows, so that one long interval makes one row, not
// a row for every spin up to it.
constexpr double kLeastExpectedRow = 1e-9;

void write_histogram(std::FILE* out, const Law& law, const IntervalCounts& counts)
{
    std::fputs("interval\tobserved\texpected\n", out);
    double n = static_cast<double>(counts.intervals);
    CountsInOrder sorted(counts);
    auto read = sorted.begin();
    auto write_row = [&](Count k) {
        Count observed = 0;
        if (read != sorted.end() && read->value == k)
            observed = (read++)->count;
        std::fprintf(out, "%lld\t%lld\t%.6g\n", k, observed, n * share_equal_to(law, k));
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
