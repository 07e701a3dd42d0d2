#include "stat/interval_counts.h"

#include <algorithm>

bool add_interval(IntervalCounts& counts, Count value)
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
    } else {
        counts.long_ones[value] += 1;
    }
    return true;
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
    for (const auto& [value, count] : more.long_ones)
        counts.long_ones[value] += count;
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
    for (const auto& [value, count] : counts.long_ones)
        sorted.push_back({value, count});
    return sorted;
}
