#include "sim/run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "common/palette.h"
#include "common/results.h"
#include "common/results_layout.h"
#include "common/screen_texts.h"
#include "common/status.h"
#include "common/stop_request.h"
#include "common/text_encoding.h"
#include "report/brief.h"
#include "report/totals.h"
#include "sim/run_loop.h"

namespace {

// The hit count no run reaches: the post-hit hook of a run without one.
constexpr Count kNoPostHit = std::numeric_limits<Count>::max();

// The stop rules, tested after every hit and after every batch; the batches are placed so that
// a limit is met on the very spin on which spinning one by one would meet it. An interrupted run
// stops after the hit or the batch it is at, as if its spin limit had been reached there.
bool limit_reached(const RunOptions& options, const RunCounters& counters)
{
    return counters.spins == options.trial_limit || counters.hits == options.hit_limit;
}

bool run_must_stop(const RunOptions& options, const RunCounters& counters)
{
    return limit_reached(options, counters) || stop_requested();
}

// A run that a signal or a failed write stopped short of its limits is not completed; one
// stopped before its first spin has met no limit, as the limits are tested after a spin.
bool run_completed(const RunOptions& options, const RunCounters& counters)
{
    return !stop_requested() && counters.spins > 0 && limit_reached(options, counters);
}

void report_hit(const RunOptions& options, const RunCounters& counters, RunReports& reports)
{
    if (options.table)
        write_table_cell(counters, reports.row, reports.block);
    else if (options.brief)
        write_brief_line(counters);
    else
        write_list_line(reports.list, counters, reports.block);
}

void end_interval(RunCounters& counters)
{
    if (counters.interval >= counters.max_interval)
        counters.max_interval = counters.interval;
    counters.interval = 0;
}

// The hook's hits are counted down rather than divided out, as a list line comes at every hit.
void run_post_hit_hook(const RunCounters& counters, RunReports& reports)
{
    if (counters.hits != reports.next_post_hit)
        return;
    reports.post_hit.call(counters);
    reports.next_post_hit += reports.post_hit.every_hits;
}

void record_hit(const RunOptions& options, RunCounters& counters, RunReports& reports)
{
    ++counters.hits;
    report_hit(options, counters, reports);
    end_interval(counters);
    run_post_hit_hook(counters, reports);
}

// How many of the hits to come write nothing: a list line or a table cell comes at every hit,
// the brief line at every thousandth, and the post-hit hook at the hits it asked for.
Count silent_hits_ahead(const RunOptions& options, const RunCounters& counters,
                        const RunReports& reports)
{
    if (!options.brief)
        return 0;
    Count to_next_line = kHitsPerBriefLine - counters.hits % kHitsPerBriefLine;
    return std::min(to_next_line, reports.next_post_hit - counters.hits) - 1;
}

void spin_to(RunCounters& counters, Count spins)
{
    counters.interval += spins - counters.spins;
    counters.spins = spins;
}

// Counts the batch's hits from `first` to before `end`, which write nothing, or up to the one
// that meets a stop rule; returns where it stopped. The counters are copied in and out so that
// they stay in registers here, hit after hit.
int count_silent_hits(const RunOptions& options, RunCounters& counters, Count spins_before,
                      const HitList& hits, int first, int end, bool& stop)
{
    RunCounters counted = counters;
    int hit = first;
    while (hit < end && !stop) {
        spin_to(counted, spins_before + hits.spins_at[hit++]);
        ++counted.hits;
        end_interval(counted);
        stop = run_must_stop(options, counted);
    }
    counters = counted;
    return hit;
}

void write_completion_message()
{
    write_status(encoded<kCompletionFormat>, Colour::cyan);
}

// No bell: the person who stopped the run is there.
void write_interrupted_message()
{
    write_status(encoded<kInterruptedFormat>, Colour::cyan);
}

// The general way, for a line with a field wider than its column.
void put_list_line(ResultsLine& line, const ListLayout& layout, const RunCounters& counters)
{
    if (layout.show_hit_number) {
        put_count(line, counters.hits, kHitNumberWidth);
        put_text(line, " ");
    }
    put_count(line, counters.interval, kIntervalWidth);
    if (layout.show_running) {
        put_text(line, " ");
        put_count(line, counters.spins, kRunningSpinsWidth);
        put_text(line, " ");
        put_average(line, counters.spins, counters.hits);
    }
    put_text(line, "\n");
}

void add_blank_field(ListLayout& layout, const char* separator, int width, std::size_t& end)
{
    std::size_t length = std::strlen(separator) + static_cast<std::size_t>(width);
    std::memcpy(layout.text + layout.length, separator, std::strlen(separator));
    layout.length += length;
    end = layout.length;
}

}  // namespace

ListLayout make_list_layout(const RunOptions& options)
{
    ListLayout layout{};
    std::memset(layout.text, ' ', kListTemplateCapacity);
    layout.length = 0;
    layout.show_hit_number = options.show_hit_number;
    layout.show_running = options.show_running;
    if (layout.show_hit_number)
        add_blank_field(layout, "", kHitNumberWidth, layout.hit_number_end);
    add_blank_field(layout, layout.show_hit_number ? " " : "", kIntervalWidth, layout.interval_end);
    if (layout.show_running) {
        add_blank_field(layout, " ", kRunningSpinsWidth, layout.running_spins_end);
        add_blank_field(layout, " ", kAverageWidth, layout.average_end);
    }
    layout.text[layout.length++] = '\n';
    return layout;
}

void write_list_line(const ListLayout& layout, const RunCounters& counters, ResultsBlock& block)
{
    Count hundredths = 0;
    bool quick = fits(counters.interval, kIntervalWidth) &&
                 (!layout.show_hit_number || fits(counters.hits, kHitNumberWidth)) &&
                 (!layout.show_running ||
                  (fits(counters.spins, kRunningSpinsWidth) &&
                   quick_average_hundredths(counters.spins, counters.hits, hundredths) &&
                   fits(hundredths, kAverageWidth - 1)));
    if (!quick) {
        ResultsLine line;
        put_list_line(line, layout, counters);
        add_results_line(block, line);
        return;
    }
    char* line = results_block_room(block, kListTemplateCapacity);
    std::memcpy(line, layout.text, kListTemplateCapacity);
    if (layout.show_hit_number)
        put_digits_before(line + layout.hit_number_end, static_cast<unsigned long long>(counters.hits));
    put_digits_before(line + layout.interval_end, static_cast<unsigned long long>(counters.interval));
    if (layout.show_running) {
        put_digits_before(line + layout.running_spins_end,
                          static_cast<unsigned long long>(counters.spins));
        put_hundredths_before(line + layout.average_end, static_cast<unsigned long long>(hundredths));
    }
    commit_results(block, layout.length);
}

void start_run(const RunOptions& options, const PostHitHook& post_hit, RunReports& reports)
{
    reports.list = make_list_layout(options);
    reports.row = TableRow{};
    reports.post_hit = post_hit;
    reports.next_post_hit = post_hit.call != nullptr ? post_hit.every_hits : kNoPostHit;
    open_results_block(reports.block);
    if (options.table)
        write_table_header();
}

BatchBudget next_batch_budget(const RunOptions& options, const RunCounters& counters)
{
    // Between hits only the spin limit can come true, except that a hit limit already met
    // (-w0 before any hit) stops the run after the very next spin.
    if (counters.hits == options.hit_limit)
        return {1, 1};
    BatchBudget budget{kSpinsBetweenStopChecks, kMostHitsPerBatch};
    if (options.trial_limit > counters.spins)
        budget.spins = std::min(budget.spins, options.trial_limit - counters.spins);
    if (options.hit_limit > counters.hits)
        budget.hits = static_cast<int>(std::min<Count>(budget.hits, options.hit_limit - counters.hits));
    return budget;
}

bool record_batch(const RunOptions& options, RunCounters& counters, RunReports& reports,
                  const SpinBatch& batch, const HitList& hits)
{
    const Count spins_before = counters.spins;
    bool stop = false;
    int hit = 0;
    while (hit < batch.hits) {
        Count silent =
            std::min<Count>(silent_hits_ahead(options, counters, reports), batch.hits - hit);
        hit = count_silent_hits(options, counters, spins_before, hits, hit,
                                hit + static_cast<int>(silent), stop);
        if (stop)
            return true;
        if (hit == batch.hits)
            break;
        spin_to(counters, spins_before + hits.spins_at[hit++]);
        record_hit(options, counters, reports);
        if (run_must_stop(options, counters))
            return true;
    }
    spin_to(counters, spins_before + batch.spins);
    return run_must_stop(options, counters);
}

void end_run(const RunOptions& options, const RunCounters& counters, RunReports& reports)
{
    if (options.table)
        finish_table(counters, reports.row, reports.block);
    flush_results_block(reports.block);
    if (options.totals)
        write_totals_summary(counters);
    // The results must be out before the message, so that a merged capture keeps their order.
    flush_results_stream();
    if (run_completed(options, counters))
        write_completion_message();
    else
        write_interrupted_message();
}
