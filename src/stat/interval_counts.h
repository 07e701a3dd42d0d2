#pragma once
#include <cstddef>
#include <vector>

#include "common/count.h"

// How often each interval value was read. Memory grows with the number of distinct values, never
// with the number of intervals: a run of 10^8 hits at 1/200 has a few thousand distinct values.
// The common short intervals are counted in a table indexed by value. The rare long ones are
// kept as they come, eight bytes each, and merged in batches into a sorted list of values with
// their counts, sixteen bytes a distinct value; a crafted file of tens of millions of distinct
// values still takes only about twenty bytes each.
struct ValueCount {
    Count value;
    Count count;
};

struct IntervalCounts {
    std::vector<Count> by_value;         // by_value[k]: intervals of k spins, for k below kTableLimit
    std::vector<ValueCount> long_ones;   // merged, in increasing order of value
    std::vector<Count> pending;          // read since the last merge, in the order read
    Count intervals = 0;
    Count spins = 0;    // all intervals added up
    Count longest = 0;
};

// Values below this are counted in the table; 2^16 values take half a MiB at most.
inline constexpr Count kTableLimit = Count{1} << 16;

// The long values read are merged when this many wait, or a quarter of those merged already,
// so that merging costs a few passes over the list in all.
inline constexpr std::size_t kLeastMergeBatch = std::size_t{1} << 16;

void merge_pending(IntervalCounts& counts);

// Counts one interval of at least one spin. False, with nothing counted, when the spins of all
// intervals would pass 2^63 - 1, more than any run's 64-bit counter holds. Inline: every
// interval of every file comes here.
inline bool add_interval(IntervalCounts& counts, Count value)
{
    Count spins;
    if (__builtin_add_overflow(counts.spins, value, &spins))
        return false;
    counts.spins = spins;
    ++counts.intervals;
    if (value > counts.longest)
        counts.longest = value;
    if (value < kTableLimit) {
        std::size_t index = static_cast<std::size_t>(value);
        if (index >= counts.by_value.size())
            counts.by_value.resize(index + 1);
        counts.by_value[index] += 1;
        return true;
    }
    counts.pending.push_back(value);
    if (counts.pending.size() >= kLeastMergeBatch &&
        counts.pending.size() >= counts.long_ones.size() / 4)
        merge_pending(counts);
    return true;
}

// Adds all of `more`; false, with nothing added, as add_interval.
bool add_counts(IntervalCounts& counts, const IntervalCounts& more);

// The distinct values read, in increasing order, with their counts.
std::vector<ValueCount> sorted_counts(const IntervalCounts& counts);
