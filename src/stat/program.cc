#include "stat/program.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "common/results.h"
#include "stat/interval_counts.h"
#include "stat/law.h"
#include "stat/plot.h"
#include "stat/reader.h"
#include "stat/replay_check.h"
#include "stat/run_pool.h"
#include "stat/report.h"
#include "stat/stat_options.h"
#include "stat/statistics.h"

namespace {

// With the replay, the file's lines are held against the runs that could have written them.
ReadResult read_file(const char* path, bool replay, ReadFile& file)
{
    if (!replay)
        return read_log_file(path, stderr, file.counts);
    ReplayCheck check(file.counts);
    LogContents contents;
    ReadResult result = read_log_file(path, stderr, file.counts, &check, &contents);
    file.run = describe_run(check, contents);
    return result;
}

// Every file is read even after one has failed, so that one run names every problem.
int read_all_files(const StatOptions& options, IntervalCounts& counts, std::vector<RunNote>& notes)
{
    static const char* const kStandardInputOnly[] = {"-"};
    std::vector<const char*> paths = options.files;
    if (paths.empty())
        paths.assign(std::begin(kStandardInputOnly), std::end(kStandardInputOnly));
    bool untrusted = false;
    bool unreadable = false;
    std::vector<ReadFile> files(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ReadResult result = read_file(paths[i], options.replay, files[i]);
        untrusted = untrusted || result == ReadResult::untrusted;
        unreadable = unreadable || result == ReadResult::unreadable;
    }
    if (unreadable)
        return kStatExitFailure;
    if (untrusted)
        return kStatExitUntrusted;
    bool fits = pool_runs(files, counts, notes);
    if (!options.replay)
        notes.clear();
    if (!fits) {
        std::fputs("drawstat: the intervals read hold more than 2^63 - 1 spins\n", stderr);
        return kStatExitUntrusted;
    }
    if (counts.intervals == 0) {
        std::fputs("drawstat: no intervals\n", stderr);
        return kStatExitUntrusted;
    }
    return kStatExitSuccess;
}

// The generator's law is that of the one program whose runs all the files are.
CycleColumn cycle_column(const std::vector<RunNote>& notes, Program& program)
{
    if (notes.empty())
        return CycleColumn::not_replayed;
    program = notes.front().run.program;
    bool both = false;
    for (const RunNote& note : notes) {
        if (!names_one_run(note.run))
            return CycleColumn::runs_unknown;
        both = both || note.run.program != program;
    }
    return both ? CycleColumn::both_programs : CycleColumn::shown;
}

int write_results(const StatOptions& options, const IntervalCounts& counts,
                  const std::vector<RunNote>& notes)
{
    Law law = law_for_odds(options.odds);
    Program program = Program::drawone;
    CycleReport cycle{cycle_column(notes, program), nullptr};
    LapLaw lap;
    if (cycle.column == CycleColumn::shown) {
        lap = lap_law(program);
        cycle.lap = &lap;
    }
    if (options.histogram)
        write_histogram(results_stream, law, counts, cycle.lap);
    else
        write_report(results_stream, law, compute_statistics(law, counts), notes, cycle);
    int status = kStatExitSuccess;
    if (options.svg_path != nullptr &&
        !write_plot_file(options.svg_path, law, counts, stderr, cycle.lap))
        status = kStatExitFailure;
    if (!close_results_stream()) {
        std::fputs("drawstat: the results could not be written to standard output\n", stderr);
        status = kStatExitFailure;
    }
    return status;
}

// --help and --version go to standard output, which can fail as well.
int write_text(const char* text)
{
    std::fputs(text, results_stream);
    if (!close_results_stream()) {
        std::fputs("drawstat: the text could not be written to standard output\n", stderr);
        return kStatExitFailure;
    }
    return kStatExitSuccess;
}

}  // namespace

int run_drawstat(int argc, char** argv)
{
    prepare_standard_output();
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
    IntervalCounts counts;
    std::vector<RunNote> notes;
    int status = read_all_files(line.options, counts, notes);
    if (status != kStatExitSuccess)
        return status;
    return write_results(line.options, counts, notes);
}
