#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/count.h"

struct ValueCount {
    Count value;
    Count count;
};

// Distinct values with their counts, in increasing order, packed into bytes: each entry is its
// distance from the value before, doubled and marked in the lowest bit when a count other than 1
// follows, then that count, each number in groups of seven bits, lowest first. A crafted file of
// distinct values lies close together, so that most entries take one or two bytes. The bytes
// stand in blocks, so that the store grows without moving what it holds, and no entry is split
// between two blocks.
struct PackedCounts {
    std::vector<std::vector<std::uint8_t>> blocks;
    std::size_t entries = 0;
    Count last = 0;  // the last entry's value, which the next one is counted from
};

// Appends one entry after all those packed, whose values are smaller.
void append_packed(PackedCounts& packed, ValueCount entry);

// The memory that the packed bytes take, the spare room of the blocks included.
std::size_t packed_bytes(const PackedCounts& packed);

// A number takes seven bits a byte, lowest first; the highest bit tells that more follow.
inline constexpr unsigned kPackedGroupBits = 7;
inline constexpr std::uint8_t kPackedMoreFollows = 0x80;

// Reads a store's entries in increasing order. It holds the store's address: the store must
// outlive it and stay as it is.
class PackedReader {
public:
    explicit PackedReader(const PackedCounts& packed);
    bool done() const { return at_end; }
    const ValueCount& entry() const { return current; }
    // The block it reads; those before are read.
    std::size_t block_read() const { return block; }
    // Inline for the common entry of one byte, a short distance with a count of 1: the report
    // reads the whole store a dozen times.
    void advance()
    {
        if (at != block_end && (*at & (kPackedMoreFollows | 1)) == 0) {
            current.value += *at++ >> 1;
            current.count = 1;
            return;
        }
        advance_any();
    }

private:
    void advance_any();
    void enter_block(std::size_t index);

    const PackedCounts* packed;
    std::size_t block = 0;
    const std::uint8_t* at = nullptr;
    const std::uint8_t* block_end = nullptr;
    ValueCount current{0, 0};
    bool at_end = false;
};

// The entries of two stores as one, in increasing order; a value in both is one entry, with the
// sum of its counts.
class MergedReader {
public:
    MergedReader(const PackedCounts& one, const PackedCounts& other);
    bool done() const { return at_end; }
    const ValueCount& entry() const { return current; }
    std::size_t first_block_read() const { return one.block_read(); }
    void advance()
    {
        if (other.done() || (!one.done() && one.entry().value < other.entry().value))
            take(one);
        else if (one.done() || other.entry().value < one.entry().value)
            take(other);
        else
            take_both();
    }

private:
    void take(PackedReader& reader)
    {
        at_end = reader.done();
        current = reader.entry();
        reader.advance();
    }
    void take_both();

    PackedReader one;
    PackedReader other;
    ValueCount current{0, 0};
    bool at_end = false;
};

// The entries of both stores as one. The blocks of `one` are given back as they are read, so that
// a merge into a large store takes little more than the bytes of the merged store.
PackedCounts merge_packed(PackedCounts&& one, const PackedCounts& other);
