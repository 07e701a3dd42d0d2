#pragma once
#include <string_view>

#include "common/count.h"
#include "common/results_line.h"
#include "stat/log_check.h"

// The averages of the lines and the totals, checked against the spins and hits they stand for.

// The average in hundredths is what the programs print for so many spins and hits, as far as the
// counts alone settle it; false leaves it to check_average. Inline: nearly every list line with
// -i is settled here.
inline bool average_plainly_right(Count hundredths, Count spins, Count hits)
{
    Count expected;
    return quick_average_hundredths(spins, hits, expected) && expected == hundredths;
}

// Reports an average other than the programs print for so many spins and hits; `single` for the
// totals, which average at single precision.
void check_average(LogCheck& check, std::string_view average, Count spins, Count hits,
                   bool single);
