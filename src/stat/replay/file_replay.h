#pragma once
#include <cstdint>
#include <string>

#include "stat/pool/interval_counts.h"
#include "stat/check/log_contents.h"
#include "stat/replay/replay_ahead.h"
#include "stat/replay/run_search.h"

// The replay step of reading a file: it follows the file's lines as the checker accepts them and
// holds each against the runs of both programs that could have written the lines before it, so
// that a file is exactly what one program writes for one seed, or is refused at the line where
// the last such run failed. A brief file that names one run is given that run's intervals,
// replayed, in `counts`.
struct ReplayCheck final : LogFollower {
    explicit ReplayCheck(IntervalCounts& counts);

    void follow_interval(Count interval) override;
    void follow_brief_line(Count hits, Count spins) override;
    void follow_run_end(Count spins) override;
    void follow_totals(const LogContents& contents) override;
    void follow_file_end(const LogContents& contents) override;

    IntervalCounts* counts;
    RunSearch search;
    // Once a long file is one run, that run is replayed ahead of the reading, in `ahead`.
    ReplayAhead ahead;
    bool reading_ahead = false;
    bool failed = false;
    Count brief_hits = 0;  // at the last brief line
    bool totals_followed = false;
    bool intervals_replayed = false;
};

// What the replay made of a file.
struct FileRun {
    std::string name;
    bool replayed = false;     // the file was held against the runs
    Count runs = 0;            // the runs that fit it: one names it
    Program program = Program::drawone;
    Seed seed = 0;
    std::uint64_t outputs = 0;  // the generator's outputs the run took
    bool intervals_replayed = false;
};

// What the replay made of a file that was read and trusted.
FileRun describe_run(const ReplayCheck& replay, const LogContents& contents);
