/*
 * Writes the report that sets two samples beside each other and the law, down to the verdict on
 * whether the two share one law. write_comparison prints in reading order: what was read, the odds
 * and runs, the hits in common, then the figures, the tail and the conclusion. The statistics and
 * the test's result come ready made in the Comparison. Both helpers read its CommonHits, one to
 * print the counts, the other to word why there is no test.
 */
#include "stat/output/comparison.h"

#include "common/text_encoding.h"
#include "stat/output/figures_table.h"
#include "stat/output/report_head.h"
#include "stat/output/run_odds.h"
#include "stat/output/tail_tables.h"
#include "stat/output/text_cells.h"
#include "stat/output/verdict.h"

namespace {

// The counts are printed only when every file's run is known; otherwise one line says that common
// hits stay in the test.
void write_common_hits(std::FILE* out, const CommonHits& common)
{
    if (!common.known) {
        std::fputs(encoded<"　実行の分からないファイルがあるため、共通の大当りを除かずに検定します.\n">,
                   out);
        return;
    }
    std::fprintf(out, encoded<"　ＡとＢに共通の大当り：%lld回（検定には使いません）\n">, common.both);
    std::fprintf(out, encoded<"　片方だけの大当り：Ａ %lld回、Ｂ %lld回\n">, common.first_only,
                 common.second_only);
}

// Why the samples' own hits are not tested, in words: where either is too few for it, and above
// all where one sample's hits are all the other's.
std::string reason_for_no_test(const CommonHits& common)
{
    if (!common.known)
        return "";
    // Both counts at zero must be asked first: with 0 and 0 the next check would hold too, and
    // would say only that B lies within A.
    if (common.first_only == 0 && common.second_only == 0)
        return encoded<"ＡとＢは同じ実行なので、検定しません（片方だけの大当りがありません）.\n">;
    if (common.second_only == 0)
        return encoded<"ＢはＡの実行の中にあるので、検定しません（Ｂだけの大当りがありません）.\n">;
    if (common.first_only == 0)
        return encoded<"ＡはＢの実行の中にあるので、検定しません（Ａだけの大当りがありません）.\n">;
    // Both samples have hits of their own here, so what is left to report is their number against
    // the least the test takes.
    return formatted(encoded<"カイ二乗検定には片方だけのはまりが%lld個以上必要です（Ａ %lld個、Ｂ %lld個）.\n">,
                     kFewestIntervalsForFit, common.first_only, common.second_only);
}

}  // namespace

void write_comparison(std::FILE* out, const Law& law, const Comparison& comparison,
                      const ReportNotes& notes)
{
    const Statistics& first = comparison.first.statistics;
    const Statistics& second = comparison.second.statistics;
    std::fprintf(out, encoded<"はまりの分布の比較（当り確率1/%sの理論値も併記）\n">,
                 odds_text(law.odds).c_str());
    std::fputs("\n", out);
    write_stopped_note(out, notes.stopped);
    std::fprintf(out, encoded<"　Ａ：%s\n">, comparison.first.files.c_str());
    std::fprintf(out, encoded<"　Ｂ：%s\n">, comparison.second.files.c_str());
    std::fprintf(out, encoded<"　はまり数：Ａ %lld、Ｂ %lld\n">, first.intervals, second.intervals);
    // A pooled count below zero, as the default -1, gives way to the spins of the sample's own
    // intervals.
    Count first_spins = covered_spins(first, comparison.first.spins);
    Count second_spins = covered_spins(second, comparison.second.spins);
    std::fprintf(out, encoded<"　総回転数：Ａ %lld、Ｂ %lld\n">, first_spins, second_spins);
    write_run_odds(out, law, heading<"Ａ">(), first.intervals, first_spins);
    write_run_odds(out, law, heading<"Ｂ">(), second.intervals, second_spins);
    write_runs(out, comparison.first.runs);
    write_runs(out, comparison.second.runs);
    write_common_hits(out, comparison.common);
    write_figures(out, {sample_column(heading<"Ａ">(), first), sample_column(heading<"Ｂ">(), second),
                        law_column(law, first, false)});
    write_longest_chance(out, heading<"Ａ：">(), first);
    write_longest_chance(out, heading<"Ｂ：">(), second);
    write_tail(out, law,
               {{.name = heading<"Ａ">(), .sample = &first, .count_heading = heading<"Ａ回数">()},
                {.name = heading<"Ｂ">(), .sample = &second, .count_heading = heading<"Ｂ回数">()},
                {.name = heading<"理論">()}},
               first);
    write_conclusion(out, comparison.has_test, comparison.test, kHomogeneityVerdicts,
                     comparison.has_test ? "" : reason_for_no_test(comparison.common));
}
