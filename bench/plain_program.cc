/*
 * Makes a second form of each edition whose run spins through spin_plainly, between start_run and
 * end_run. It is a copy of the edition with only the run function replaced, so its other members
 * keep the edition's values.
 */
#include "plain_program.h"

#include "editions/editions.h"
#include "front/log_file.h"
#include "plain_loop.h"
#include "report/brief.h"
#include "sim/run_loop.h"

namespace {

template <class Lottery>
void run_plainly(const RunOptions& options, RandomSource& source)
{
    RunCounters counters;
    // Static, so later calls of the same instantiation reuse these reports rather than getting
    // fresh ones.
    static RunReports reports;
    start_run(options, reports);
    spin_plainly<Lottery>(options, source, counters, [&](const RunCounters& at) {
        // At most one layout is written per call; the table wins over brief.
        if (options.table)
            write_table_cell(at, reports.row, reports.block);
        else if (options.brief)
            write_brief_line(at);
        else
            write_list_line_with_printf(options, at);
        if (options.logging)
            write_progress_line(at);
    });
    end_run(options, counters, reports);
}

Edition with_plain_run(const Edition& edition, void (*run)(const RunOptions&, RandomSource&))
{
    Edition plain = edition;
    plain.run = run;
    return plain;
}

}  // namespace

const Edition kPlainDrawOne = with_plain_run(kDrawOne, run_plainly<SingleStageLottery>);
const Edition kPlainDrawTwo = with_plain_run(kDrawTwo, run_plainly<TwoStageLottery>);
