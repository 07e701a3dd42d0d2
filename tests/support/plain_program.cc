/*
 * Makes each plain edition a copy of the real one with only its run function swapped, so the
 * shared start, report and end steps surround the simple spin loop.
 */
#include "plain_program.h"

#include "editions/editions.h"
#include "plain_loop.h"
#include "report/brief.h"
#include "sim/run_loop.h"

namespace {

template <class Lottery>
void run_plainly(const RunOptions& options, const PostHitHook& post_hit, RandomSource& source)
{
    RunCounters counters;
    static RunReports reports;
    start_run(options, post_hit, reports);
    // Runs before the interval restarts, so a line shows the interval that ended in this hit;
    // table takes precedence over brief.
    auto report = [&](const RunCounters& at) {
        if (options.table)
            write_table_cell(at, reports.row, reports.block);
        else if (options.brief)
            write_brief_line(at);
        else
            write_list_line_with_printf(options, at);
    };
    // Sees the interval already back at 0. With every_hits 3 it calls at hits 3, 6 and 9; testing
    // for null first avoids the remainder when there is no hook.
    auto after_hit = [&](const RunCounters& at) {
        if (post_hit.call != nullptr && at.hits % post_hit.every_hits == 0)
            post_hit.call(at);
    };
    spin_plainly<Lottery>(options, source, counters, report, after_hit);
    end_run(options, counters, reports);
}

Edition with_plain_run(const Edition& edition,
                       void (*run)(const RunOptions&, const PostHitHook&, RandomSource&))
{
    Edition plain = edition;
    plain.run = run;
    return plain;
}

}  // namespace

const Edition kPlainDrawOne = with_plain_run(kDrawOne, run_plainly<SingleStageLottery>);
const Edition kPlainDrawTwo = with_plain_run(kDrawTwo, run_plainly<TwoStageLottery>);
