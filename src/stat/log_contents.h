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
// and spins of every brief line, as the checker accepts them.
struct LogFollower {
    virtual void follow_interval(Count interval) = 0;
    virtual void follow_brief_line(Count hits, Count spins) = 0;

protected:
    ~LogFollower() = default;
};
