#include "report/totals.h"

#include <cstdio>

#include "common/results.h"
#include "common/results_layout.h"
#include "common/text_encoding.h"

namespace {

template <shift_jis::Utf8Text label>
void write_count_line(Count value)
{
    std::fputs(encoded<label>, results_stream);
    std::fprintf(results_stream, kTotalsCountFormat, value);
}

void write_average_line(const RunCounters& counters)
{
    std::fputs(encoded<kTotalsAverageLabel>, results_stream);
    // A run without a hit has no average; "---" keeps the line and its column.
    if (counters.hits == 0) {
        std::fprintf(results_stream, kTotalsNoAverageFormat, kTotalsNoAverage);
        return;
    }
    // The summary has always shown the average at single precision; elsewhere it is double.
    float average = static_cast<float>(average_interval(counters));
    std::fprintf(results_stream, kTotalsAverageFormat, static_cast<double>(average));
}

}  // namespace

void write_totals_summary(const RunCounters& counters)
{
    std::fputs("\n", results_stream);
    write_count_line<kTotalsSpinsLabel>(counters.spins);
    write_count_line<kTotalsHitsLabel>(counters.hits);
    write_average_line(counters);
    write_count_line<kTotalsLongestLabel>(counters.max_interval);
}
