#pragma once
// Helpers of the tests of drawstat's parts.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stat/pool/interval_counts.h"

inline IntervalCounts counts_of(const std::vector<Count>& intervals)
{
    IntervalCounts counts;
    for (Count interval : intervals)
        add_interval(counts, interval);
    return counts;
}

// What `write` wrote to the stream it was given.
template <class Write>
std::string written(Write write)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    write(out);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// drawone -s1 -w12, in the order of the hits.
inline const std::vector<Count> kOneSeedOneIntervals = {97, 155, 135, 44, 424, 195,
                                                        310, 6,   33,  471, 39,  252};
