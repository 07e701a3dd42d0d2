// The pooled counts of the intervals: every value counted, whatever the order and however many
// distinct long values come, in a few bytes a distinct value.
#include "stat/interval_counts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

// Enough distinct long values for several merges, each read twice or three times, in an order
// far from sorted, with short ones among them.
std::vector<Count> crafted_values()
{
    std::vector<Count> values;
    std::uint64_t state = 12345;
    for (int i = 0; i < 300000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        Count value = kTableLimit + static_cast<Count>((state >> 33) % 200000);
        values.push_back(value);
        if (i % 5 == 0)
            values.push_back(static_cast<Count>(1 + i % 700));
    }
    return values;
}

TEST(IntervalCounts, CountsEveryValueInFewBytesEach)
{
    std::vector<Count> values = crafted_values();
    std::map<Count, Count> expected;
    IntervalCounts counts;
    for (Count value : values) {
        ++expected[value];
        ASSERT_TRUE(add_interval(counts, value));
    }
    std::vector<ValueCount> sorted = sorted_counts(counts);
    ASSERT_EQ(expected.size(), sorted.size());
    std::size_t at = 0;
    for (const auto& [value, count] : expected) {
        ASSERT_EQ(value, sorted[at].value) << at;
        ASSERT_EQ(count, sorted[at].count) << value;
        ++at;
    }
    EXPECT_EQ(static_cast<Count>(values.size()), counts.intervals);
    // The long values' storage, what is waiting included, over the distinct long values.
    std::size_t bytes = counts.long_ones.capacity() * sizeof(ValueCount) +
                        counts.pending.capacity() * sizeof(Count);
    std::size_t distinct_long = sorted.size() - 700;
    EXPECT_LE(bytes, 32 * distinct_long);
}

}  // namespace
