#include "stat/program.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/results.h"
#include "common/stop_request.h"
#include "common/text_encoding.h"
#include "stat/base/standard_input.h"
#include "stat/figures/chi_square.h"
#include "stat/figures/day_figures.h"
#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/options.h"
#include "stat/output/comparison.h"
#include "stat/output/day_table.h"
#include "stat/output/histogram_table.h"
#include "stat/output/report.h"
#include "stat/output/safe_file.h"
#include "stat/output/standard_output.h"
#include "stat/output/svg_plot.h"
#include "stat/pool/interval_counts.h"
#include "stat/pool/pool_overlap.h"
#include "stat/pool/read_and_pool.h"
#include "stat/pool/run_pool.h"

namespace {

// The lines are held against the replay unless they are numbers from elsewhere, which have no run
// to replay, or unless --no-replay says so.
Reading reading_of(const StatOptions& options)
{
    if (options.numbers)
        return Reading::numbers;
    return options.replay ? Reading::replayed : Reading::unreplayed;
}

int read_and_pool_files(const std::vector<const char*>& paths, const StatOptions& options,
                        Pool& pool)
{
    switch (read_and_pool(paths, reading_of(options), stderr, pool)) {
    case ReadResult::trusted:
        return kStatExitSuccess;
    case ReadResult::untrusted:
        return kStatExitUntrusted;
    default:
        return kStatExitFailure;
    }
}

int close_results(int status)
{
    if (!close_results_stream()) {
        std::fputs(encoded<"drawstat: 結果を標準出力に書き込めませんでした\n">, stderr);
        status = kStatExitFailure;
    }
    return status;
}

// The generator's law is that of the one program whose runs all the files are, a file that holds
// no results aside.
CycleColumn cycle_column(const std::vector<RunNote>& notes, Program& program)
{
    if (notes.empty())
        return CycleColumn::not_replayed;
    bool first = true;
    bool both = false;
    for (const RunNote& note : notes) {
        if (holds_no_results(note.run))
            continue;
        if (!names_one_run(note.run))
            return CycleColumn::runs_unknown;
        if (first)
            program = note.run.program;
        both = both || note.run.program != program;
        first = false;
    }
    return both ? CycleColumn::both_programs : CycleColumn::shown;
}

// The files' first spins are those of their runs, made again from their seeds: so only runs
// the replay named are placed among the days.
DayFigures day_figures_of(const StatOptions& options, const std::vector<RunNote>& runs)
{
    DayFileRuns file_runs = reading_of(options) == Reading::replayed ? DayFileRuns::replayed
                                                                     : DayFileRuns::not_replayed;
    return compute_day_figures(law_for_odds(options.odds), options.day_spins, options.tails,
                               file_runs, runs);
}

int report_one_sample(const StatOptions& options)
{
    Pool pool;
    int status = read_and_pool_files(options.files, options, pool);
    if (status != kStatExitSuccess)
        return status;
    const IntervalCounts& counts = pool.counts;
    ReportNotes notes;
    notes.runs = std::move(pool.notes);
    notes.spins = pool.spins;
    Law law = law_for_odds(options.odds);
    Program program = Program::drawone;
    notes.cycle.column = cycle_column(notes.runs, program);
    LapLaw lap;
    if (notes.cycle.column == CycleColumn::shown) {
        lap = lap_law(program);
        notes.cycle.lap = &lap;
    }
    if (options.histogram) {
        write_histogram(results_stream, law, counts, notes.cycle.lap,
                        std::max<Count>(options.bin_width, 1));
    } else {
        notes.stopped = stop_requested();
        notes.plotted = options.text_plot ? &counts : nullptr;
        DayFigures day;
        if (options.day_spins > 0) {
            day = day_figures_of(options, notes.runs);
            notes.day = &day;
        }
        write_report(results_stream, law, compute_statistics(law, counts, options.tails), notes);
    }
    if (options.svg_path != nullptr &&
        !write_plot_file(options.svg_path, law, counts, stderr, notes.cycle.lap))
        status = kStatExitFailure;
    return close_results(status);
}

// The names of a sample's files as the report shows them.
std::string names_of(const std::vector<const char*>& files)
{
    std::string names;
    for (const char* file : files_or_standard_input(files)) {
        if (!names.empty())
            names += encoded<"、">;
        names += shown_name(file);
    }
    return names;
}

ComparedSample compared_sample(const Law& law, const std::vector<const char*>& files, Pool& pool,
                               const StatOptions& options)
{
    return {names_of(files), compute_statistics(law, pool.counts, options.tails), pool.spins,
            std::move(pool.notes)};
}

// Each side is pooled as a report pools its files, a run read twice counted once, and its runs
// named as the report names them. Where every run is known, the hits both sides hold are counted
// and the test compares the intervals of those each side alone holds; else the whole sides.
int compare_samples(const StatOptions& options)
{
    Pool first_pool;
    Pool second_pool;
    int first_status = read_and_pool_files(options.compared_files, options, first_pool);
    int second_status = read_and_pool_files(options.files, options, second_pool);
    if (first_status != kStatExitSuccess || second_status != kStatExitSuccess)
        return std::max(first_status, second_status);
    Law law = law_for_odds(options.odds);
    Comparison comparison;
    comparison.first = compared_sample(law, options.compared_files, first_pool, options);
    comparison.second = compared_sample(law, options.files, second_pool, options);
    PoolOverlap overlap;
    const IntervalCounts* first = &first_pool.counts;
    const IntervalCounts* second = &second_pool.counts;
    if (first_pool.runs_named && second_pool.runs_named &&
        overlap_of(first_pool, second_pool, overlap)) {
        comparison.common = {true, overlap.shared, overlap.first_own.intervals,
                             overlap.second_own.intervals};
        first = &overlap.first_own;
        second = &overlap.second_own;
    }
    comparison.has_test =
        first->intervals >= kFewestIntervalsForFit && second->intervals >= kFewestIntervalsForFit;
    if (comparison.has_test)
        comparison.test = compute_homogeneity(law, *first, *second);
    ReportNotes notes;
    notes.stopped = stop_requested();
    write_comparison(results_stream, law, comparison, notes);
    return close_results(kStatExitSuccess);
}

// --day without files: the day's table alone, and no file read, standard input neither.
int answer_day(const StatOptions& options)
{
    write_day_table(results_stream, compute_day_figures(law_for_odds(options.odds),
                                                        options.day_spins, options.tails,
                                                        DayFileRuns::none_read, {}));
    return close_results(kStatExitSuccess);
}

// --help and --version go to standard output, which can fail as well.
int write_text(const char* text)
{
    std::fputs(text, results_stream);
    if (!close_results_stream()) {
        std::fputs(encoded<"drawstat: 説明を標準出力に書き込めませんでした\n">, stderr);
        return kStatExitFailure;
    }
    return kStatExitSuccess;
}

// Standard output is one of the files to be read, or of either sample's.
bool output_is_an_input(const StatOptions& options)
{
    return !output_is_not_an_input(options.files, stderr) ||
           (!options.compared_files.empty() &&
            !output_is_not_an_input(options.compared_files, stderr));
}

}  // namespace

int run_drawstat(int argc, char** argv)
{
    prepare_standard_output();
    if (std::FILE* marked = open_standard_output())
        results_stream = marked;
    StatCommandLine line = read_stat_command_line(argc, argv);
    switch (line.request) {
    case StatRequest::help:
        return write_text(kStatUsage);
    case StatRequest::version:
        return write_text("drawstat (draw) " DRAW_VERSION "\n");
    case StatRequest::bad_command_line:
        std::fprintf(stderr, "drawstat: %s\n%s", line.error.c_str(), kStatUsage);
        return kStatExitFailure;
    default:
        break;
    }
    if (line.options.day_spins > 0 && line.options.files.empty())
        return answer_day(line.options);
    // Before anything is read or written, so that a refused plot or output leaves every file as
    // it was.
    if (output_is_an_input(line.options))
        return kStatExitFailure;
    if (line.options.svg_path != nullptr &&
        !plot_is_not_an_input(line.options.svg_path, line.options.files, stderr))
        return kStatExitFailure;
    // A stop while reading ends the reading at its last whole line; the report of what was read
    // is still written, and then the process ends by the signal, as the programs do.
    install_stop_handlers();
    int status = line.options.compared_files.empty() ? report_one_sample(line.options)
                                                     : compare_samples(line.options);
    end_by_stop_signal();
    return status;
}
