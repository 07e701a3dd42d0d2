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

// A value of the generator's column, when it is shown, and the row's end.
void end_row(std::FILE* out, const Statistics* cycle, double value)
{
    if (cycle != nullptr)
        std::fprintf(out, " %10.2f", value);
    std::fputs("\n", out);
}

void end_row(std::FILE* out, const Statistics* cycle, Count value)
{
    if (cycle != nullptr)
        std::fprintf(out, " %10lld", value);
    std::fputs("\n", out);
}

void write_moments_and_quantiles(std::FILE* out, const Law& law, const Statistics& statistics,
                                 const Statistics* cycle)
{
    std::fputs("\n", out);
    std::fputs(encoded<"                  実測       理論">, out);
    if (cycle != nullptr)
        std::fputs(encoded<"       周期">, out);
    std::fputs("\n", out);
    std::fprintf(out, encoded<"平均はまり  %10.2f %10.2f">, statistics.mean, law_mean(law));
    end_row(out, cycle, cycle != nullptr ? cycle->mean : 0);
    char deviation[kFrequencyLength] = "---";
    if (statistics.has_deviation)
        std::snprintf(deviation, sizeof deviation, "%.2f", statistics.standard_deviation);
    std::fprintf(out, encoded<"標準偏差    %10s %10.2f">, deviation,
                 law_standard_deviation(law));
    end_row(out, cycle, cycle != nullptr ? cycle->standard_deviation : 0);
    const char* const labels[] = {
        encoded<"中央値      %10lld %10lld">,
        encoded<"90%%点       %10lld %10lld">,
        encoded<"99%%点       %10lld %10lld">,
        encoded<"99.9%%点     %10lld %10lld">,
    };
    static_assert(std::size(labels) == kQuantilesPerMille.size());
    for (std::size_t i = 0; i < kQuantilesPerMille.size(); ++i) {
        std::fprintf(out, labels[i], statistics.quantiles[i], statistics.law_quantiles[i]);
        end_row(out, cycle, cycle != nullptr ? cycle->quantiles[i] : 0);
    }
    std::fprintf(out, encoded<"最大はまり  %10lld %10lld">, statistics.longest,
                 statistics.expected_longest);
    end_row(out, cycle, cycle != nullptr ? cycle->longest : 0);
}

// What the generator's column is, or why it is left out.
void write_cycle_note(std::FILE* out, const CycleReport& cycle)
{
    switch (cycle.column) {
    case CycleColumn::shown:
        std::fprintf(out, encoded<"周期＝%sの乱数の全周期（はまり%lld個）　"
                                   "この乱数の出す最大はまりは%lld回です.\n">,
                     program_name(cycle.lap->program), cycle.lap->counts.intervals,
                     cycle.lap->counts.longest);
        break;
    case CycleColumn::both_programs:
        std::fputs(encoded<"drawoneとdrawtwoの記録をまとめたので周期の分布は出しません.\n">, out);
        break;
    case CycleColumn::runs_unknown:
        std::fputs(encoded<"種を決められない記録があり、周期の分布は出しません.\n">, out);
        break;
    case CycleColumn::not_replayed:
        break;
    }
}

void write_tail(std::FILE* out, const Statistics& statistics, const Statistics* cycle)
{
    std::fputs("\n", out);
    std::fputs(encoded<"はまり           回数   実測割合      実測頻度   理論割合      理論頻度">, out);
    if (cycle != nullptr)
        std::fputs(encoded<"   周期割合      周期頻度">, out);
    std::fputs("\n", out);
    for (std::size_t i = 0; i < statistics.tail.size(); ++i) {
        const TailRow& row = statistics.tail[i];
        std::fprintf(out, encoded<"%5lld回以上%10lld%10.3f%%%14s%10.3f%%%14s">, row.at_least,
                     row.count, row.observed_share * kPercent, one_in(row.observed_share).text,
                     row.law_share * kPercent, one_in(row.law_share).text);
        if (cycle != nullptr) {
            double share = cycle->tail[i].observed_share;
            std::fprintf(out, "%10.3f%%%14s", share * kPercent, one_in(share).text);
        }
        std::fputs("\n", out);
    }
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
                  const std::vector<RunNote>& runs, const CycleReport& cycle)
{
    // The lap's intervals are the whole of the generator's law: its figures are those of a
    // sample that is the population, whose deviation over n - 1 differs from the one over n by
    // less than a part in ten million, beyond the digits shown.
    Statistics lap_statistics;
    const Statistics* shown = nullptr;
    if (cycle.column == CycleColumn::shown) {
        lap_statistics = compute_statistics(law, cycle.lap->counts);
        shown = &lap_statistics;
    }
    write_totals(out, law, statistics);
    write_runs(out, runs);
    write_moments_and_quantiles(out, law, statistics, shown);
    write_cycle_note(out, cycle);
    write_tail(out, statistics, shown);
    write_fit(out, statistics);
}

void write_histogram(std::FILE* out, const Law& law, const IntervalCounts& counts,
                     const LapLaw* lap)
{
    std::fputs(lap != nullptr ? "interval\tobserved\texpected\tcycle\n"
                              : "interval\tobserved\texpected\n",
               out);
    double n = static_cast<double>(counts.intervals);
    auto long_one = counts.long_ones.begin();
    // A write error ends the table: after a gap of many values it could go on for a long time.
    for (Count k = 1; k <= counts.longest && !std::ferror(out); ++k) {
        Count observed = 0;
        if (k < kTableLimit) {
            if (static_cast<std::size_t>(k) < counts.by_value.size())
                observed = counts.by_value[static_cast<std::size_t>(k)];
        } else if (long_one != counts.long_ones.end() && long_one->first == k) {
            observed = long_one->second;
            ++long_one;
        }
        std::fprintf(out, "%lld\t%lld\t%.6g", k, observed, n * share_equal_to(law, k));
        if (lap != nullptr)
            std::fprintf(out, "\t%.6g", n * lap_share_equal_to(*lap, k));
        std::fputs("\n", out);
    }
}
