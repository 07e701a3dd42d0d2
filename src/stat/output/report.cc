#include "stat/output/report.h"

#include <vector>

#include "stat/output/day_table.h"
#include "stat/output/figures_table.h"
#include "stat/output/report_head.h"
#include "stat/output/run_odds.h"
#include "stat/output/tail_tables.h"
#include "stat/output/text_cells.h"
#include "stat/output/text_plot.h"
#include "stat/output/verdict.h"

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
    write_stopped_note(out, notes.stopped);
    Count spins = covered_spins(statistics, notes.spins);
    write_totals(out, statistics, spins);
    write_run_odds(out, law, {}, statistics.intervals, spins);
    write_runs(out, notes.runs);
    write_figures(out, figures);
    write_law_longest_note(out, statistics);
    write_cycle_note(out, notes.cycle);
    write_longest_chance(out, {}, statistics);
    write_tail(out, law, tail, statistics);
    if (notes.day != nullptr) {
        std::fputs("\n", out);
        write_day_table(out, *notes.day);
    }
    if (notes.plotted != nullptr)
        write_text_plot(out, law, *notes.plotted);
    write_conclusion(out, statistics.has_fit, statistics.fit, kFitVerdicts);
}
