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
#include "stat/report.h"
#include "stat/stat_options.h"
#include "stat/statistics.h"

namespace {

struct ReadFile {
    FileRun run;
    IntervalCounts counts;
};

bool names_one_run(const FileRun& run)
{
    return run.replayed && run.runs == 1;
}

bool same_run(const FileRun& one, const FileRun& other)
{
    return names_one_run(one) && names_one_run(other) && one.program == other.program &&
           one.seed == other.seed;
}

// Files of the same run of the same program from the same seed hold the same hits from its
// start, so the one that goes furthest holds all the others': only it is counted, and the others
// are noted as its run.
std::vector<RunNote> pool_runs(const std::vector<ReadFile>& files, IntervalCounts& pooled,
                               bool& too_many_spins)
{
    std::vector<RunNote> notes;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::size_t furthest = i;
        for (std::size_t j = 0; j < files.size(); ++j)
            if (same_run(files[j].run, files[i].run) &&
                files[j].counts.intervals > files[furthest].counts.intervals)
                furthest = j;
        for (std::size_t j = 0; j < i && furthest == i; ++j)
            if (same_run(files[j].run, files[i].run) &&
                files[j].counts.intervals == files[i].counts.intervals)
                furthest = j;
        RunNote note{files[i].run, ""};
        if (furthest != i)
            note.same_as = files[furthest].run.name;
        else if (!add_counts(pooled, files[i].counts))
            too_many_spins = true;
        notes.push_back(note);
    }
    return notes;
}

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
    bool too_many_spins = false;
    notes = pool_runs(files, counts, too_many_spins);
    if (!options.replay)
        notes.clear();
    if (too_many_spins) {
        std::fputs("drawstat: the intervals read hold more than 2^63 - 1 spins\n", stderr);
        return kStatExitUntrusted;
    }
    if (counts.intervals == 0) {
        std::fputs("drawstat: no intervals\n", stderr);
        return kStatExitUntrusted;
    }
    return kStatExitSuccess;
}

int write_results(const StatOptions& options, const IntervalCounts& counts,
                  const std::vector<RunNote>& notes)
{
    Law law = law_for_odds(options.odds);
    if (options.histogram)
        write_histogram(results_stream, law, counts);
    else
        write_report(results_stream, law, compute_statistics(law, counts), notes);
    int status = kStatExitSuccess;
    if (options.svg_path != nullptr && !write_plot_file(options.svg_path, law, counts, stderr))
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
    // Before anything is read or written, so that a refused plot leaves every file as it was.
    if (line.options.svg_path != nullptr &&
        !plot_is_not_an_input(line.options.svg_path, line.options.files, stderr))
        return kStatExitFailure;
    IntervalCounts counts;
    std::vector<RunNote> notes;
    int status = read_all_files(line.options, counts, notes);
    if (status != kStatExitSuccess)
        return status;
    return write_results(line.options, counts, notes);
}
