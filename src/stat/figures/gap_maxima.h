#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/count.h"

// The longest gap between consecutive hits over any run of a lap's hits, in a few lookups, for
// the longest dry spell of a window of the lap: the longest gap of each block of hits, and of
// every run of 2^k blocks (a sparse table), with the gaps at either end read off the hits
// themselves. For a lap's 10 million hits this takes about 2.5 MB.
struct GapMaxima {
    // levels[k][b]: the longest gap of the blocks b to b + 2^k - 1.
    std::vector<std::vector<std::uint16_t>> levels;
};

// Over the gaps spins_at[g] - spins_at[g - 1] of increasing spins_at.
GapMaxima index_gap_maxima(std::span<const std::uint32_t> spins_at);

// The longest of the gaps g = first to last, 1 <= first <= last < spins_at.size().
Count longest_gap(const GapMaxima& maxima, std::span<const std::uint32_t> spins_at,
                  std::size_t first, std::size_t last);
