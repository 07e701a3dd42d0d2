/*
 * Tallies interval values in three places: a table for the short ones, an unsorted batch of long
 * ones that wait, and a sorted packed store into which the batch is merged. Copies of one long
 * value may stand in both batch and store, so taking one back tries the batch first. The totals
 * and the longest value are updated along with each change rather than worked out on reading.
 * Pooling adds the tables index by index and merges the stores, and CountsInOrder walks table,
 * store and batch as one rising sequence.
 */
#include "stat/pool/interval_counts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Sorts `values` and packs them, one entry a distinct value.
PackedCounts packed_sorted(std::vector<Count>& values)
{
    std::sort(values.begin(), values.end());
    PackedCounts packed;
    // Each turn takes one group of equal values: 70000, 70000, 90000 are packed as {70000, 2} and
    // {90000, 1}.
    for (std::size_t start = 0, end = 0; start < values.size(); start = end) {
        while (end < values.size() && values[end] == values[start])
            ++end;
        append_packed(packed, {values[start], static_cast<Count>(end - start)});
    }
    return packed;
}

// The store with one fewer of `value`, which it holds.
PackedCounts without_one(const PackedCounts& packed, Count value)
{
    PackedCounts kept;
    // The entries are read and packed anew, so taking one back costs a pass over the whole store.
    // An entry that falls to zero is dropped, which keeps the store's last value one that is still
    // counted.
    for (PackedReader reader(packed); !reader.done(); reader.advance()) {
        ValueCount entry = reader.entry();
        entry.count -= entry.value == value ? 1 : 0;
        if (entry.count > 0)
            append_packed(kept, entry);
    }
    return kept;
}

// Every long value lies above the table's.
Count longest_counted(const IntervalCounts& counts)
{
    Count longest = counts.long_ones.entries > 0 ? counts.long_ones.last : 0;
    for (Count value : counts.pending)
        longest = std::max(longest, value);
    // The table is searched, from its top down, only when no long value is left; with nothing
    // counted the result is 0.
    for (std::size_t value = counts.by_value.size(); longest == 0 && value-- > 0;)
        if (counts.by_value[value] != 0)
            longest = static_cast<Count>(value);
    return longest;
}

}  // namespace

void remove_interval(IntervalCounts& counts, Count value)
{
    // The value must have been counted before. The batch is searched from its end, where the
    // latest values stand, and a copy found there saves rewriting the store.
    if (value < kTableLimit)
        counts.by_value[static_cast<std::size_t>(value)] -= 1;
    else if (auto waiting = std::find(counts.pending.rbegin(), counts.pending.rend(), value);
             waiting != counts.pending.rend())
        counts.pending.erase(std::next(waiting).base());
    else
        counts.long_ones = without_one(counts.long_ones, value);
    counts.intervals -= 1;
    counts.spins -= value;
    // Only losing the longest value can lower the maximum; if another copy remains, the same value
    // is found again.
    if (value == counts.longest)
        counts.longest = longest_counted(counts);
}

void merge_pending(IntervalCounts& counts)
{
    if (!counts.pending.empty()) {
        PackedCounts batch = packed_sorted(counts.pending);
        // A new vector rather than clear(), which would keep the capacity: the batch's memory is
        // given back before the merge needs room of its own.
        counts.pending = std::vector<Count>();
        counts.long_ones = merge_packed(std::move(counts.long_ones), batch);
    }
    // Room for the whole next batch at once, so that the waiting values never take twice their
    // bytes as a growing vector would.
    counts.merge_at = std::max(kLeastMergeBatch, counts.long_ones.entries / kMergedPerWaiting);
    // With 800000 entries merged the next batch is 100000 values; up to 524288 entries it stays at
    // the least, 65536.
    counts.pending.reserve(counts.merge_at);
}

bool add_counts(IntervalCounts& counts, const IntervalCounts& more)
{
    // The sum is tried in a local before any count changes, as a table half added could not be
    // told apart afterwards.
    Count spins;
    if (__builtin_add_overflow(counts.spins, more.spins, &spins))
        return false;
    if (counts.by_value.size() < more.by_value.size())
        counts.by_value.resize(more.by_value.size());
    for (std::size_t value = 0; value < more.by_value.size(); ++value)
        counts.by_value[value] += more.by_value[value];
    // The first file pooled is taken as it is, bytes copied rather than read and packed again.
    if (counts.long_ones.entries == 0)
        counts.long_ones = more.long_ones;
    else if (more.long_ones.entries != 0)
        counts.long_ones = merge_packed(std::move(counts.long_ones), more.long_ones);
    // Both batches are merged here whatever their size, so no value waits once this returns.
    counts.pending.insert(counts.pending.end(), more.pending.begin(), more.pending.end());
    merge_pending(counts);
    counts.spins = spins;
    counts.intervals += more.intervals;
    counts.longest = std::max(counts.longest, more.longest);
    return true;
}

IntervalCounts counts_of_lengths(const Count* by_length, std::size_t lengths)
{
    IntervalCounts counts;
    counts.by_value.assign(by_length, by_length + lengths);
    // Counts of 0, 2 and 1 for the lengths 0 to 2 give 3 intervals, 4 spins and a longest of 2.
    for (std::size_t length = 0; length < lengths; ++length) {
        counts.intervals += by_length[length];
        counts.spins += by_length[length] * static_cast<Count>(length);
        if (by_length[length] != 0)
            counts.longest = static_cast<Count>(length);
    }
    return counts;
}

bool add_counts(IntervalCounts& counts, IntervalCounts&& more)
{
    bool empty = counts.intervals == 0 && counts.by_value.empty() && counts.pending.empty() &&
                 counts.long_ones.entries == 0;
    if (!empty)
        return add_counts(counts, std::as_const(more));
    // Values that wait in `more` come along unmerged, so this path, unlike the adding one, can
    // leave some pending.
    counts = std::move(more);
    return true;
}

void settle_counts(IntervalCounts& counts)
{
    merge_pending(counts);
    // The merge has just reserved room for at least 65536 values; assigning an empty vector lets
    // it go.
    counts.pending = std::vector<Count>();
}

CountsInOrder::CountsInOrder(const IntervalCounts& counts_given) : counts(&counts_given)
{
    if (!counts->pending.empty()) {
        std::vector<Count> values = counts->pending;
        waiting = packed_sorted(values);
    }
}

CountsInOrder::Iterator CountsInOrder::begin() const
{
    return Iterator(counts->by_value, counts->long_ones, waiting);
}

CountsInOrder::Iterator::Iterator(const std::vector<Count>& table_given,
                                  const PackedCounts& merged, const PackedCounts& waiting)
    : table(&table_given), long_ones(merged, waiting)
{
    // Steps onto the first entry, so that `current` can be read at once, or marks the end if there
    // is none.
    ++*this;
}

// Every long value lies above the table's, so the table's values come first.
CountsInOrder::Iterator& CountsInOrder::Iterator::operator++()
{
    while (next_index < table->size()) {
        Count count = (*table)[next_index++];
        if (count != 0) {
            current = {static_cast<Count>(next_index - 1), count};
            return *this;
        }
    }
    if (long_ones.done()) {
        at_end = true;
        return *this;
    }
    // The reader stands one entry ahead of `current`, so the end is marked by the step after the
    // last entry, not by the one that delivers it.
    current = long_ones.entry();
    long_ones.advance();
    return *this;
}

CountsInOrder::Iterator CountsInOrder::Iterator::operator++(int)
{
    Iterator before = *this;
    ++*this;
    return before;
}
