/*
 * Carries a program from its arguments to its exit status. run_program installs the stop handlers,
 * has the command line scanned and passes the outcome to run_command_line, which settles palette,
 * layout and log file before it seeds the source and starts the edition's run. The results stream
 * is closed before the status is decided, so a failure there still reaches the caller.
 */
#include "front/program.h"

#include <cstdio>
#include <ctime>

#include "common/palette.h"
#include "common/results.h"
#include "common/screen_texts.h"
#include "common/status.h"
#include "common/stop_request.h"
#include "common/text_encoding.h"
#include "front/banner.h"
#include "front/log_file.h"
#include "front/options.h"

namespace {

RunOptions default_run_options()
{
    RunOptions options;
    // Stands unless -s replaces it; runs started within the same second get the same value.
    options.seed = static_cast<std::uint32_t>(std::time(nullptr));
    return options;
}

void write_results_failure()
{
    write_status(encoded<kResultsNotWrittenFormat>, Colour::red);
}

}  // namespace

int run_command_line(const CommandLine& line, const Edition& edition)
{
    // Has to precede the banner, the first text that is coloured.
    if (line.plain)
        make_palette_plain();
    write_banner(edition);
    if (line.unknown_option) {
        write_usage(edition);
        return kExitUnknownOption;
    }
    // A copy, because open_log_file sets `logging` in it, which progress_line_hook reads
    // afterwards.
    RunOptions options = line.options;
    settle_layout(options);
    if (line.log_file_name != nullptr && !open_log_file(line.log_file_name, options))
        return kExitResultsFailed;

    RandomSource source;
    // Only the low 16 bits of the seed count, so 65537 seeds as 1 does.
    seed_random_source(source, static_cast<std::uint16_t>(options.seed));
    edition.run(options, progress_line_hook(options), source);

    if (!close_results_stream()) {
        write_results_failure();
        return kExitResultsFailed;
    }
    return kExitSuccess;
}

int run_program(int argc, char** argv, const Edition& edition)
{
    install_stop_handlers();
    prepare_standard_output();
    int status = run_command_line(scan_command_line(argc, argv, default_run_options()), edition);
    // The results are closed and any failure reported by now; an interrupted run still ends as
    // interrupted, so that a shell loop over runs stops too.
    end_by_stop_signal();
    return status;
}
