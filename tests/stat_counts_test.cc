// The pooled counts of the intervals: every value counted, whatever the order and however many
// distinct long values come, in a few bytes a distinct value.
#include "stat/pool/interval_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

constexpr Count kMostCount = (Count{1} << 62) + 1;

struct Lcg {
    std::uint64_t state;
    std::uint64_t next()
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 33;
    }
};

// Enough distinct long values for several merges, each read twice or three times, in an order
// far from sorted, with short ones among them.
std::vector<Count> repeated_values()
{
    std::vector<Count> values;
    Lcg random{12345};
    for (int i = 0; i < 300000; ++i) {
        values.push_back(kTableLimit + static_cast<Count>(random.next() % 200000));
        if (i % 5 == 0)
            values.push_back(static_cast<Count>(1 + i % 700));
    }
    return values;
}

// A crafted list: distinct long values, each read once, shuffled; `step` apart when sorted.
std::vector<Count> distinct_values(Count step)
{
    std::vector<Count> values;
    for (Count i = 0; i < 250000; ++i)
        values.push_back(kTableLimit + i * step);
    Lcg random{777};
    for (std::size_t i = values.size() - 1; i > 0; --i)
        std::swap(values[i], values[random.next() % (i + 1)]);
    return values;
}

std::vector<ValueCount> in_order(const IntervalCounts& counts)
{
    std::vector<ValueCount> entries;
    for (const ValueCount& entry : CountsInOrder(counts))
        entries.push_back(entry);
    return entries;
}

void expect_counts(const std::map<Count, Count>& expected, const IntervalCounts& counts)
{
    std::vector<ValueCount> entries = in_order(counts);
    ASSERT_EQ(expected.size(), entries.size());
    std::size_t at = 0;
    for (const auto& [value, count] : expected) {
        ASSERT_EQ(value, entries[at].value) << at;
        ASSERT_EQ(count, entries[at].count) << value;
        ++at;
    }
}

// The long values' storage, what is waiting and the room kept for it included.
std::size_t long_value_bytes(const IntervalCounts& counts)
{
    return packed_bytes(counts.long_ones) + counts.pending.capacity() * sizeof(Count);
}

struct StorageCase {
    const char* name;
    std::vector<Count> values;
    std::size_t most_bytes_each;  // a distinct long value's share, beside the least batch's room
};

TEST(IntervalCounts, CountsEveryValueInFewBytesEach)
{
    const StorageCase cases[] = {
        {"read 1 to 3 times, with short ones", repeated_values(), 3},
        {"distinct and dense", distinct_values(1), 2},
        {"distinct, 1000 apart", distinct_values(1000), 3},
    };
    for (const StorageCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::map<Count, Count> expected;
        IntervalCounts counts;
        for (Count value : test.values) {
            ++expected[value];
            ASSERT_TRUE(add_interval(counts, value));
        }
        expect_counts(expected, counts);
        EXPECT_EQ(static_cast<Count>(test.values.size()), counts.intervals);
        std::size_t distinct_long = static_cast<std::size_t>(std::count_if(
            expected.begin(), expected.end(), [](const auto& entry) { return entry.first >= kTableLimit; }));
        EXPECT_LE(long_value_bytes(counts),
                  test.most_bytes_each * distinct_long + kLeastMergeBatch * sizeof(Count));
    }
}

// Pooling files: long values merged or waiting on either side, shared or not, add up.
TEST(IntervalCounts, PoolsCountsMergedAndWaiting)
{
    std::vector<Count> one = repeated_values();
    std::vector<Count> other = distinct_values(3);
    other.insert(other.end(), {7, kTableLimit, kTableLimit + 1, kTableLimit + 1});
    std::map<Count, Count> expected;
    IntervalCounts first;
    IntervalCounts second;
    for (Count value : one) {
        ++expected[value];
        ASSERT_TRUE(add_interval(first, value));
    }
    for (Count value : other) {
        ++expected[value];
        ASSERT_TRUE(add_interval(second, value));
    }
    ASSERT_FALSE(first.pending.empty());
    ASSERT_FALSE(second.pending.empty());
    IntervalCounts pooled;
    ASSERT_TRUE(add_counts(pooled, first));
    ASSERT_TRUE(add_counts(pooled, second));
    EXPECT_TRUE(pooled.pending.empty());
    expect_counts(expected, pooled);
    EXPECT_EQ(static_cast<Count>(one.size() + other.size()), pooled.intervals);
    EXPECT_EQ(first.spins + second.spins, pooled.spins);
}

// An interval taken back, which the next run of a file begins with, wherever it is kept: in the
// table, waiting, or merged; the longest one taken back leaves the longest of the rest, wherever
// that is kept. The counts are those of the values without it.
TEST(IntervalCounts, TakesBackAnIntervalWhereverItIsKept)
{
    struct Case {
        const char* name;
        std::vector<Count> merged;   // counted and merged first
        std::vector<Count> waiting;  // counted after
        Count removed;
    };
    constexpr Count kLong = kTableLimit;
    const Case cases[] = {
        {"a short one counted twice", {}, {5, 9, 5}, 5},
        {"the longest, short", {}, {5, 9}, 9},
        {"a long one waiting, counted twice", {}, {5, kLong + 3, kLong + 3}, kLong + 3},
        {"the longest, waiting, with only short ones left", {}, {5, kLong + 3}, kLong + 3},
        {"a long one merged", {kLong + 1, kLong + 7}, {5}, kLong + 1},
        {"the longest, merged, a shorter one waiting", {kLong + 1, kLong + 7}, {kLong + 2}, kLong + 7},
        {"the longest, merged, a shorter one merged", {kLong + 1, kLong + 7}, {4}, kLong + 7},
        {"the only interval", {}, {kLong + 9}, kLong + 9},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        IntervalCounts counts;
        std::map<Count, Count> expected;
        Count spins = 0;
        Count intervals = 0;
        for (const std::vector<Count>* values : {&test.merged, &test.waiting}) {
            for (Count value : *values) {
                ASSERT_TRUE(add_interval(counts, value));
                ++expected[value];
                spins += value;
                ++intervals;
            }
            if (values == &test.merged)
                merge_pending(counts);
        }
        remove_interval(counts, test.removed);
        if (--expected[test.removed] == 0)
            expected.erase(test.removed);
        expect_counts(expected, counts);
        EXPECT_EQ(intervals - 1, counts.intervals);
        EXPECT_EQ(spins - test.removed, counts.spins);
        EXPECT_EQ(expected.empty() ? 0 : expected.rbegin()->first, counts.longest);
    }
}

// The widest distances and counts a store can meet come back as they went in.
TEST(PackedCounts, KeepsTheWidestEntries)
{
    constexpr Count kLargest = 0x7fffffffffffffff;
    const std::vector<std::vector<ValueCount>> cases = {
        {{1, 1}, {2, kMostCount}, {128, 127}, {129, 128}, {Count{1} << 62, 2},
         {(Count{1} << 62) + 1, 1}, {kLargest, kLargest}},
        {{kLargest, 3}},
    };
    for (const std::vector<ValueCount>& entries : cases) {
        PackedCounts packed;
        for (const ValueCount& entry : entries)
            append_packed(packed, entry);
        std::vector<ValueCount> read;
        for (PackedReader reader(packed); !reader.done(); reader.advance())
            read.push_back(reader.entry());
        ASSERT_EQ(entries.size(), read.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].value, read[i].value) << i;
            EXPECT_EQ(entries[i].count, read[i].count) << i;
        }
    }
}

// A store of many blocks, merged with one that shares some of its values and not others.
TEST(PackedCounts, MergesAcrossBlocks)
{
    PackedCounts evens;
    PackedCounts threes;
    std::map<Count, Count> expected;
    for (Count value = 2; value < 400000; value += 2) {
        append_packed(evens, {value, value % 7 == 0 ? 5 : 1});
        expected[value] += value % 7 == 0 ? 5 : 1;
    }
    for (Count value = 3; value < 400000; value += 3) {
        append_packed(threes, {value * 1000, 1});
        append_packed(threes, {value * 1000 + 1, 2});
        expected[value * 1000] += 1;
        expected[value * 1000 + 1] += 2;
    }
    ASSERT_GT(evens.blocks.size(), 2u);
    PackedCounts merged = merge_packed(std::move(evens), threes);
    EXPECT_EQ(expected.size(), merged.entries);
    auto next = expected.begin();
    for (PackedReader reader(merged); !reader.done(); reader.advance(), ++next) {
        ASSERT_NE(expected.end(), next);
        ASSERT_EQ(next->first, reader.entry().value);
        ASSERT_EQ(next->second, reader.entry().count) << next->first;
    }
    EXPECT_EQ(expected.end(), next);
}

}  // namespace
