#include "stat/interval_counts.h"

#include <algorithm>

namespace {

// The values sorted and counted, one entry a distinct value.
std::vector<ValueCount> counted(std::vector<Count> values)
{
    std::sort(values.begin(), values.end());
    std::vector<ValueCount> runs;
    for (Count value : values) {
        if (!runs.empty() && runs.back().value == value)
            ++runs.back().count;
        else
            runs.push_back({value, 1});
    }
    return runs;
}

// Merges `batch` into `merged`, both in increasing order, within `merged`'s own storage: the
// entries are laid from the end backwards, and a value in both becomes one entry.
void merge_into(std::vector<ValueCount>& merged, const std::vector<ValueCount>& batch)
{
    std::size_t old_size = merged.size();
    std::size_t most = old_size + batch.size();
    // A growth of a quarter, not the doubling resize would choose, keeps the spare room small.
    if (most > merged.capacity())
        merged.reserve(std::max(most, merged.capacity() + merged.capacity() / 4));
    merged.resize(most);
    std::size_t from_old = old_size;
    std::size_t from_batch = batch.size();
    std::size_t to = most;
    while (from_batch > 0) {
        const ValueCount& next = batch[from_batch - 1];
        if (from_old > 0 && merged[from_old - 1].value > next.value) {
            merged[--to] = merged[--from_old];
        } else if (from_old > 0 && merged[from_old - 1].value == next.value) {
            merged[--to] = {next.value, merged[--from_old].count + next.count};
            --from_batch;
        } else {
            merged[--to] = next;
            --from_batch;
        }
    }
    // What is left of the old entries stands where it was; close the gap the shared values left.
    if (to != from_old)
        std::move(merged.begin() + static_cast<std::ptrdiff_t>(to), merged.end(),
                  merged.begin() + static_cast<std::ptrdiff_t>(from_old));
    merged.resize(most - (to - from_old));
}

}  // namespace

void merge_pending(IntervalCounts& counts)
{
    if (counts.pending.empty())
        return;
    std::vector<ValueCount> batch = counted(std::move(counts.pending));
    counts.pending = std::vector<Count>();
    merge_into(counts.long_ones, batch);
}

bool add_counts(IntervalCounts& counts, const IntervalCounts& more)
{
    Count spins;
    if (__builtin_add_overflow(counts.spins, more.spins, &spins))
        return false;
    if (counts.by_value.size() < more.by_value.size())
        counts.by_value.resize(more.by_value.size());
    for (std::size_t value = 0; value < more.by_value.size(); ++value)
        counts.by_value[value] += more.by_value[value];
    merge_into(counts.long_ones, more.long_ones);
    merge_into(counts.long_ones, counted(more.pending));
    counts.spins = spins;
    counts.intervals += more.intervals;
    counts.longest = std::max(counts.longest, more.longest);
    return true;
}

std::vector<ValueCount> sorted_counts(const IntervalCounts& counts)
{
    std::vector<ValueCount> sorted;
    for (std::size_t value = 0; value < counts.by_value.size(); ++value)
        if (counts.by_value[value] != 0)
            sorted.push_back({static_cast<Count>(value), counts.by_value[value]});
    // Every long value lies above the table's, so the waiting ones merge into the list's tail.
    sorted.insert(sorted.end(), counts.long_ones.begin(), counts.long_ones.end());
    merge_into(sorted, counted(counts.pending));
    return sorted;
}
