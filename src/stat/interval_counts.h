#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include "common/count.h"

// How often each interval value was read. Memory grows with the number of distinct values, never
// with the number of intervals: a run of 10^8 hits at 1/200 has a few thousand distinct values.
// The common short intervals are counted in a table indexed by value, the rare long ones in a
// map.
struct IntervalCounts {
    std::vector<Count> by_value;  // by_value[k]: intervals of k spins, for k below kTableLimit
    std::map<Count, Count> long_ones;
    Count intervals = 0;
    Count spins = 0;    // all intervals added up
    Count longest = 0;
};

// Values below this are counted in the table; 2^16 values take half a MiB at most.
inline constexpr Count kTableLimit = Count{1} << 16;

// Counts one interval of at least one spin. False, with nothing counted, when the spins of all
// intervals would pass 2^63 - 1, more than any run's 64-bit counter holds.
bool add_interval(IntervalCounts& counts, Count value);

// Adds all of `more`; false, with nothing added, as add_interval.
bool add_counts(IntervalCounts& counts, const IntervalCounts& more);

struct ValueCount {
    Count value;
    Count count;
};

// The distinct values read, in increasing order, with their counts.
std::vector<ValueCount> sorted_counts(const IntervalCounts& counts);
