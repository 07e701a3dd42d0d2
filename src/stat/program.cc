#include "stat/program.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "common/results.h"
#include "stat/interval_counts.h"
#include "stat/law.h"
#include "stat/plot.h"
#include "stat/reader.h"
#include "stat/report.h"
#include "stat/stat_options.h"
#include "stat/statistics.h"

namespace {

// Every file is read even after one has failed, so that one run names every problem.
int read_all_files(const StatOptions& options, IntervalCounts& counts)
{
    static const char* const kStandardInputOnly[] = {"-"};
    std::vector<const char*> files = options.files;
    if (files.empty())
        files.assign(std::begin(kStandardInputOnly), std::end(kStandardInputOnly));
    bool untrusted = false;
    bool unreadable = false;
    for (const char* file : files) {
        ReadResult result = read_log_file(file, stderr, counts);
        untrusted = untrusted || result == ReadResult::untrusted;
        unreadable = unreadable || result == ReadResult::unreadable;
    }
    if (unreadable)
        return kStatExitFailure;
    if (untrusted)
        return kStatExitUntrusted;
    if (counts.intervals == 0) {
        std::fputs("drawstat: no intervals\n", stderr);
        return kStatExitUntrusted;
    }
    return kStatExitSuccess;
}

int write_results(const StatOptions& options, const IntervalCounts& counts)
{
    Law law = law_for_odds(options.odds);
    if (options.histogram)
        write_histogram(results_stream, law, counts);
    else
        write_report(results_stream, law, compute_statistics(law, counts));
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
    int status = read_all_files(line.options, counts);
    if (status != kStatExitSuccess)
        return status;
    return write_results(line.options, counts);
}
