#include "sim/run.h"

#include <cstdio>
#include <limits>

#include "common/palette.h"
#include "common/results.h"
#include "common/results_line.h"
#include "common/status.h"
#include "common/stop_request.h"
#include "common/text_encoding.h"
#include "front/log_file.h"
#include "report/brief.h"
#include "report/table.h"
#include "report/totals.h"
#include "sim/spin_kernel.h"

namespace {

constexpr Count kNoSpinLimit = std::numeric_limits<Count>::max();

// How many spins the kernel may make before the stop rules must be looked at again. They are
// tested after every spin, but between hits only the spin limit can come true, except that a hit
// limit already met (-w0 before any hit) stops the run after the very next spin.
Count spins_before_stop_test(const RunOptions& options, const RunCounters& counters)
{
    if (counters.hits == options.hit_limit)
        return 1;
    if (options.trial_limit > counters.spins)
        return options.trial_limit - counters.spins;
    return kNoSpinLimit;
}

void report_hit(const RunOptions& options, const RunCounters& counters, TableRow& row)
{
    if (options.table)
        write_table_cell(counters, row);
    else if (options.brief)
        write_brief_line(counters);
    else
        write_list_line(options, counters);
}

void record_hit(const RunOptions& options, RunCounters& counters, TableRow& row)
{
    ++counters.hits;
    report_hit(options, counters, row);
    if (counters.interval >= counters.max_interval)
        counters.max_interval = counters.interval;
    counters.interval = 0;
    if (options.logging)
        write_progress_line(counters);
}

void write_completion_message()
{
    write_status(encoded<"\n\a%s終了しました.%s\n">, Colour::cyan);
}

// No bell: the person who stopped the run is there.
void write_interrupted_message()
{
    write_status(encoded<"\n%s中断しました.%s\n">, Colour::cyan);
}

void end_run(const RunOptions& options, const RunCounters& counters, const TableRow& row)
{
    if (options.table)
        finish_table(counters, row);
    if (options.totals)
        write_totals_summary(counters);
    // The results must be out before the message, so that a merged capture keeps their order.
    std::fflush(results_stream);
    if (stop_requested())
        write_interrupted_message();
    else
        write_completion_message();
}

}  // namespace

// "%8ld " for the hit number, "%5ld" for the interval, " %10ld %7.2f" for the running spins
// and average, and the line feed.
void write_list_line(const RunOptions& options, const RunCounters& counters)
{
    ResultsLine line;
    if (options.show_hit_number) {
        put_count(line, counters.hits, 8);
        put_text(line, " ");
    }
    put_count(line, counters.interval, 5);
    if (options.show_running) {
        put_text(line, " ");
        put_count(line, counters.spins, 10);
        put_text(line, " ");
        put_average(line, average_interval(counters));
    }
    put_text(line, "\n");
    write_results_line(line);
}

template <class Lottery>
void run_simulation(const RunOptions& options, RandomSource& source)
{
    RunCounters counters;
    TableRow row;
    const KernelPath kernel = fastest_kernel_path();
    if (options.table)
        write_table_header();
    // An interrupted run stops at the end of a stretch, as if its spin limit had been reached.
    while (!stop_requested()) {
        SpinStretch stretch =
            spin_until_hit<Lottery>(kernel, source, spins_before_stop_test(options, counters));
        counters.spins += stretch.spins;
        counters.interval += stretch.spins;
        if (stretch.hit)
            record_hit(options, counters, row);
        if (counters.spins == options.trial_limit || counters.hits == options.hit_limit)
            break;
    }
    end_run(options, counters, row);
}

template void run_simulation<SingleStageLottery>(const RunOptions&, RandomSource&);
template void run_simulation<TwoStageLottery>(const RunOptions&, RandomSource&);
