#pragma once
#include <string>

#include "common/count.h"

// What one file of results holds, as far as the checker has accepted it: what the steps after
// reading (the pooled statistics, a replay of the run, a comparison of samples) may rely on,
// without the checker's own state.

enum class Layout { none, list, list_hits, list_running, list_hits_running, table, brief };
enum class LabelEncoding { unknown, cp932, utf8 };

struct LogContents {
    std::string name;
    Layout layout = Layout::none;
    LabelEncoding encoding = LabelEncoding::unknown;

    // The file's intervals.
    Count intervals = 0;
    Count spins = 0;
    Count longest = 0;
    // The spins at the end of the run, when a padded last row gave them.
    Count final_spins = -1;

    // The closing totals summary, as its lines give them; -1 until its line has been read.
    Count summary_spins = -1;
    Count summary_hits = -1;
    Count summary_longest = -1;
};

// A step that follows a file while it is read: every interval in the file's order, and the hits
// and spins of every brief line, as the checker accepts them; then the run's end and totals.
struct LogFollower {
    virtual void follow_interval(Count interval) = 0;
    virtual void follow_brief_line(Count hits, Count spins) = 0;
    // The spins at the run's end, from a padded last row or, without one, from the totals of a
    // file of intervals.
    virtual void follow_run_end(Count /*spins*/) {}
    // The totals summary, once its last line is read; and the end of the file.
    virtual void follow_totals(const LogContents& /*contents*/) {}
    virtual void follow_file_end(const LogContents& /*contents*/) {}

    // A follower that finds the file wrong says why here; the checker reports it at the line it
    // has just read, once, and only while the lines agree among themselves, which is reported
    // first.
    std::string refusal;
    // A follower that gives a brief file the intervals it lacks, so that it is not refused.
    bool gives_brief_intervals = false;

protected:
    ~LogFollower() = default;
};
