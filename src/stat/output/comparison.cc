#include "stat/output/comparison.h"

#include "common/text_encoding.h"
#include "stat/output/figures_table.h"
#include "stat/output/report_head.h"
#include "stat/output/tail_tables.h"
#include "stat/output/text_cells.h"
#include "stat/output/verdict.h"

namespace {

Count spins_covered(const ComparedSample& sample)
{
    return sample.spins < 0 ? sample.statistics.spins : sample.spins;
}

}  // namespace

void write_comparison(std::FILE* out, const Law& law, const Comparison& comparison,
                      const ReportNotes& notes)
{
    const Statistics& first = comparison.first.statistics;
    const Statistics& second = comparison.second.statistics;
    std::fprintf(out, encoded<"はまりの分布の比較（当り確率1/%lldの理論値も併記）\n">, law.odds);
    std::fputs("\n", out);
    write_stopped_note(out, notes.stopped);
    std::fprintf(out, encoded<"　Ａ：%s\n">, comparison.first.files.c_str());
    std::fprintf(out, encoded<"　Ｂ：%s\n">, comparison.second.files.c_str());
    std::fprintf(out, encoded<"　はまり数：Ａ %lld、Ｂ %lld\n">, first.intervals, second.intervals);
    std::fprintf(out, encoded<"　総回転数：Ａ %lld、Ｂ %lld\n">, spins_covered(comparison.first),
                 spins_covered(comparison.second));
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
