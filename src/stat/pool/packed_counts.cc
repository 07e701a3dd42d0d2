/*
 * Packs values and their counts into blocks of bytes, reads them back, and merges two stores by
 * reading both and appending to a third. The store keeps the last value for the writer and each
 * reader a running one, so entries can be decoded only in order from the first block. A reader
 * looks for a block's end only before an entry's first byte.
 */
#include "stat/pool/packed_counts.h"

namespace {

// Large enough that the blocks' own bookkeeping is lost in their bytes, small enough that the
// last block's spare room is nothing beside a store worth packing.
constexpr std::size_t kBlockBytes = std::size_t{1} << 15;

// A distance of up to 2^64 - 1 once doubled and a count of up to 2^63 - 1, seven bits a byte.
constexpr std::size_t kMostEntryBytes = 10 + 9;

constexpr std::uint8_t kGroupMask = kPackedMoreFollows - 1;

void put_number(std::vector<std::uint8_t>& bytes, std::uint64_t number)
{
    while (number > kGroupMask) {
        bytes.push_back(static_cast<std::uint8_t>(number & kGroupMask) | kPackedMoreFollows);
        number >>= kPackedGroupBits;
    }
    bytes.push_back(static_cast<std::uint8_t>(number));
}

std::uint64_t take_number(const std::uint8_t*& at)
{
    std::uint64_t number = 0;
    for (unsigned shift = 0;; shift += kPackedGroupBits) {
        std::uint8_t byte = *at++;
        number |= static_cast<std::uint64_t>(byte & kGroupMask) << shift;
        if ((byte & kPackedMoreFollows) == 0)
            return number;
    }
}

}  // namespace

void append_packed(PackedCounts& packed, ValueCount entry)
{
    // The test allows for the longest entry, so a new block starts once the last holds more than
    // 32768 - 19 = 32749 bytes, and no block outgrows its reserve.
    if (packed.blocks.empty() || packed.blocks.back().size() + kMostEntryBytes > kBlockBytes) {
        packed.blocks.emplace_back();
        packed.blocks.back().reserve(kBlockBytes);
    }
    std::vector<std::uint8_t>& bytes = packed.blocks.back();
    std::uint64_t distance = static_cast<std::uint64_t>(entry.value - packed.last);
    bool counted = entry.count != 1;
    // The value 75 after 10 with a count of 3 gives 65 << 1 | 1 = 131, put as 0x83 0x01, and then
    // 0x03.
    put_number(bytes, distance << 1 | (counted ? 1 : 0));
    if (counted)
        put_number(bytes, static_cast<std::uint64_t>(entry.count));
    packed.last = entry.value;
    ++packed.entries;
}

std::size_t packed_bytes(const PackedCounts& packed)
{
    std::size_t bytes = packed.blocks.capacity() * sizeof(std::vector<std::uint8_t>);
    for (const std::vector<std::uint8_t>& block : packed.blocks)
        bytes += block.capacity();
    return bytes;
}

PackedReader::PackedReader(const PackedCounts& packed_given) : packed(&packed_given)
{
    enter_block(0);
    advance();
}

void PackedReader::enter_block(std::size_t index)
{
    block = index;
    if (block < packed->blocks.size()) {
        at = packed->blocks[block].data();
        block_end = at + packed->blocks[block].size();
    }
}

void PackedReader::advance_any()
{
    while (at == block_end && block < packed->blocks.size())
        enter_block(block + 1);
    // Reached again if advanced past the end, as `at` still equals `block_end`; the last entry
    // then stays current, so MergedReader may advance a finished reader.
    if (block == packed->blocks.size()) {
        at_end = true;
        return;
    }
    std::uint64_t head = take_number(at);
    current.value += static_cast<Count>(head >> 1);
    current.count = (head & 1) != 0 ? static_cast<Count>(take_number(at)) : 1;
}

MergedReader::MergedReader(const PackedCounts& one_given, const PackedCounts& other_given)
    : one(one_given), other(other_given)
{
    advance();
}

void MergedReader::take_both()
{
    current = {one.entry().value, one.entry().count + other.entry().count};
    one.advance();
    other.advance();
}

PackedCounts merge_packed(PackedCounts&& one, const PackedCounts& other)
{
    PackedCounts merged;
    std::size_t released = 0;
    for (MergedReader reader(one, other); !reader.done(); reader.advance()) {
        append_packed(merged, reader.entry());
        // Only blocks before the one being read are freed, each leaving an empty vector in its
        // place, so the reader's index still holds; clear() would keep the memory.
        for (; released < reader.first_block_read(); ++released)
            std::vector<std::uint8_t>().swap(one.blocks[released]);
    }
    return merged;
}
