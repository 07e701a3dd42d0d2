/*
 * Answers range-maximum queries over the gaps between hits with a sparse table of block maxima.
 * The index is built once, and its lowest level comes from a pass over all the gaps, each higher
 * level from the one below. A query scans the gaps in its first and last blocks and takes the
 * whole blocks between them from the table, so it needs the same hits that the index was built
 * from.
 */
#include "stat/figures/gap_maxima.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// Gap g is in block g / kGapsPerBlock; block 0 starts at gap 1, as gap 0 has no hit before it.
constexpr std::size_t kGapsPerBlock = 128;

Count gap(std::span<const std::uint32_t> spins_at, std::size_t g)
{
    return Count{spins_at[g]} - Count{spins_at[g - 1]};
}

Count longest_gap_scanned(std::span<const std::uint32_t> spins_at, std::size_t first,
                          std::size_t last)
{
    Count longest = 0;
    for (std::size_t g = first; g <= last; ++g)
        longest = std::max(longest, gap(spins_at, g));
    return longest;
}

Count longest_gap_of_blocks(const GapMaxima& maxima, std::size_t first, std::size_t last)
{
    // The largest power of two that fits the range; two runs of that length, one from each end,
    // cover it, and their overlap cannot change a maximum. For blocks 3 to 7 the level is 2, with
    // runs at 3 and 4.
    int level = std::bit_width(last - first + 1) - 1;
    const std::vector<std::uint16_t>& runs = maxima.levels[static_cast<std::size_t>(level)];
    return std::max(runs[first], runs[last + 1 - (std::size_t{1} << level)]);
}

}  // namespace

GapMaxima index_gap_maxima(std::span<const std::uint32_t> spins_at)
{
    GapMaxima maxima;
    if (spins_at.size() < 2)
        return maxima;
    // A gap is a dry spell of the lap, at most 3440 spins, which 16 bits hold.
    std::vector<std::uint16_t> blocks((spins_at.size() - 1) / kGapsPerBlock + 1);
    for (std::size_t g = 1; g < spins_at.size(); ++g) {
        std::uint16_t& longest = blocks[g / kGapsPerBlock];
        longest = std::max(longest, static_cast<std::uint16_t>(gap(spins_at, g)));
    }
    maxima.levels.push_back(std::move(blocks));
    for (std::size_t span = 2; span <= maxima.levels.front().size(); span *= 2) {
        // This reference is last used before the push_back below, which may move the levels and
        // leave it dangling.
        const std::vector<std::uint16_t>& below = maxima.levels.back();
        std::vector<std::uint16_t> level(below.size() - span / 2);
        for (std::size_t block = 0; block < level.size(); ++block)
            level[block] = std::max(below[block], below[block + span / 2]);
        maxima.levels.push_back(std::move(level));
    }
    return maxima;
}

Count longest_gap(const GapMaxima& maxima, std::span<const std::uint32_t> spins_at,
                  std::size_t first, std::size_t last)
{
    std::size_t first_block = first / kGapsPerBlock;
    std::size_t last_block = last / kGapsPerBlock;
    if (first_block == last_block)
        return longest_gap_scanned(spins_at, first, last);
    Count longest = std::max(
        longest_gap_scanned(spins_at, first, (first_block + 1) * kGapsPerBlock - 1),
        longest_gap_scanned(spins_at, last_block * kGapsPerBlock, last));
    // Neighbouring blocks leave none between, and the table lookup needs at least one.
    if (first_block + 1 < last_block)
        longest = std::max(longest, longest_gap_of_blocks(maxima, first_block + 1, last_block - 1));
    return longest;
}
