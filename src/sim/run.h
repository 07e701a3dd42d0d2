#pragma once
#include <cstddef>

#include "common/results_line.h"
#include "common/run_options.h"
#include "sim/random_source.h"

// What the run calls after a hit, once the interval has restarted: the front end's progress line
// while the results go to a file. It is called on every `every_hits`th hit and on no other, so
// that the run may count the hits between in batches, as it counts those that no layout writes.
struct PostHitHook {
    void (*call)(const RunCounters& counters) = nullptr;  // none
    Count every_hits = 1;
};

// A batch of the run is bounded in spins as well as in hits, so that the run looks for a stop
// signal every few milliseconds, even on the plain loop: hence smaller than the batches of
// drawstat's replay.
inline constexpr Count kSpinsBetweenStopChecks = Count{1} << 22;

// Spins the seeded source until the spin or hit limit of `options`, reporting every hit through
// the layout the options choose, and ends with the completion message. Each edition builds the
// run for its own lottery.
template <class Lottery>
void run_simulation(const RunOptions& options, const PostHitHook& post_hit, RandomSource& source);

// The list line, the layout of a hit with neither the table nor the brief layout chosen: the
// fields of kListHitNumberFormat, kListIntervalFormat and kListRunningFormat (results_layout.h)
// and the line feed, as the options ask. Its columns are laid out once for a run, with blank
// fields, so that a line is a copy and its digits.
inline constexpr std::size_t kListTemplateCapacity = 48;

struct ListLayout {
    char text[kListTemplateCapacity];  // blanks, the average's point and the line feed
    std::size_t length;
    // Where each field ends in the line.
    std::size_t hit_number_end, interval_end, running_spins_end, average_end;
    bool show_hit_number;
    bool show_running;
};

ListLayout make_list_layout(const RunOptions& options);
void write_list_line(const ListLayout& layout, const RunCounters& counters, ResultsBlock& block);
