#pragma once
// The definition of the run, for the edition that builds it with its lottery; the steps that do
// not depend on the lottery are in run.cc.
#include "common/results.h"
#include "common/results_line.h"
#include "common/stop_request.h"
#include "report/table.h"
#include "sim/run.h"
#include "sim/spin_kernel.h"

// What the run writes its hits with, and the hit after which the post-hit hook runs next.
struct RunReports {
    ListLayout list;
    TableRow row;
    ResultsBlock block;
    PostHitHook post_hit;
    Count next_post_hit;
};

void start_run(const RunOptions& options, const PostHitHook& post_hit, RunReports& reports);
// The next batch, placed so that each stop rule can be met only on its last spin or its last hit.
BatchBudget next_batch_budget(const RunOptions& options, const RunCounters& counters);
// Counts and reports the batch's hits and spins; true when the run must stop.
bool record_batch(const RunOptions& options, RunCounters& counters, RunReports& reports,
                  const SpinBatch& batch, const HitList& hits);
void end_run(const RunOptions& options, const RunCounters& counters, RunReports& reports);

template <class Lottery>
void run_simulation(const RunOptions& options, const PostHitHook& post_hit, RandomSource& source)
{
    RunCounters counters;
    RunReports reports;
    HitList hits;
    const KernelPath kernel = kernel_path_for_run();
    start_run(options, post_hit, reports);
    // A stop that came before the first spin ends a run of none.
    // A failed write stops the run too, since every result after it would be lost: it is looked
    // for once a batch, which costs the spins nothing, and the run ends as an interrupted one.
    while (!stop_requested() && !results_write_failed()) {
        SpinBatch batch =
            spin_batch<Lottery>(kernel, source, next_batch_budget(options, counters), hits);
        if (record_batch(options, counters, reports, batch, hits))
            break;
    }
    end_run(options, counters, reports);
}
