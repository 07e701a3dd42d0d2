#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

#include "common/count.h"
#include "stat/pool/packed_counts.h"

// Values below this are counted in a table; 2^16 values take half a MiB at most.
inline constexpr Count kTableLimit = Count{1} << 16;

// The long values read are merged when this many wait, or an eighth as many as are merged
// already. Waiting, a value takes eight bytes, about one byte a value merged; and as every merge
// rewrites the store, merging costs about nine passes over it in all.
inline constexpr std::size_t kLeastMergeBatch = std::size_t{1} << 16;
inline constexpr std::size_t kMergedPerWaiting = 8;

// How often each interval value was read. Memory grows with the number of distinct values, never
// with the number of intervals: a run of 10^8 hits at 1/200 has a few thousand distinct values.
// The common short intervals are counted in a table indexed by value. The rare long ones are
// kept as they come, eight bytes each, and merged in batches into a packed store, where a crafted
// file of tens of millions of distinct values takes a byte or two a value.
struct IntervalCounts {
    std::vector<Count> by_value;  // by_value[k]: intervals of k spins, for k below kTableLimit
    PackedCounts long_ones;       // merged
    std::vector<Count> pending;   // read since the last merge, in the order read
    std::size_t merge_at = kLeastMergeBatch;  // the number waiting that brings the next merge
    Count intervals = 0;
    Count spins = 0;  // all intervals added up
    Count longest = 0;
};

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
    if (counts.pending.size() >= counts.merge_at)
        merge_pending(counts);
    return true;
}

// Takes back one interval of `value` that was counted, which the next run of a file turned out to
// begin with: the counts are as if it had never been.
void remove_interval(IntervalCounts& counts, Count value);

// Adds all of `more`; false, with nothing added, as add_interval. Counts that are still empty
// take `more` as it is, given to them, with no copy beside it.
bool add_counts(IntervalCounts& counts, const IntervalCounts& more);
bool add_counts(IntervalCounts& counts, IntervalCounts&& more);

// Merges the values that wait and gives back the room kept for the next batch, for counts that
// take no more values, such as the pooled ones.
void settle_counts(IntervalCounts& counts);

// The counts of a table by length, `by_length[k]` intervals of k spins, every k below
// kTableLimit.
IntervalCounts counts_of_lengths(const Count* by_length, std::size_t lengths);
inline IntervalCounts counts_of_lengths(const std::vector<Count>& by_length)
{
    return counts_of_lengths(by_length.data(), by_length.size());
}

// The distinct values read, in increasing order, with their counts, read where they are kept
// rather than copied:
//     for (const ValueCount& entry : CountsInOrder(counts)) ...
// The counts must stay as they are while it is in use.
class CountsInOrder {
public:
    explicit CountsInOrder(const IntervalCounts& counts);
    CountsInOrder(const CountsInOrder&) = delete;
    CountsInOrder& operator=(const CountsInOrder&) = delete;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ValueCount;
        using difference_type = std::ptrdiff_t;
        using pointer = const ValueCount*;
        using reference = const ValueCount&;

        Iterator(const std::vector<Count>& table, const PackedCounts& merged,
                 const PackedCounts& waiting);
        const ValueCount& operator*() const { return current; }
        const ValueCount* operator->() const { return &current; }
        Iterator& operator++();
        Iterator operator++(int);
        bool operator==(std::default_sentinel_t) const { return at_end; }

    private:
        const std::vector<Count>* table;
        std::size_t next_index = 0;
        MergedReader long_ones;
        ValueCount current{0, 0};
        bool at_end = false;
    };

    Iterator begin() const;
    std::default_sentinel_t end() const { return {}; }

private:
    const IntervalCounts* counts;
    PackedCounts waiting;  // the values not merged yet, packed; none once the counts are pooled
};
