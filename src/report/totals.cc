#include "report/totals.h"

#include <cstdio>

#include "common/results.h"
#include "common/text_encoding.h"

namespace {

void write_average_line(const RunCounters& counters)
{
    // A run without a hit has no average; "---" keeps the line and its column.
    if (counters.hits == 0) {
        std::fprintf(results_stream, encoded<"平均はまり：%7s\n">, "---");
        return;
    }
    // The summary has always shown the average at single precision; elsewhere it is double.
    float average = static_cast<float>(average_interval(counters));
    std::fprintf(results_stream, encoded<"平均はまり：%7.2f\n">, static_cast<double>(average));
}

}  // namespace

void write_totals_summary(const RunCounters& counters)
{
    std::fputs("\n", results_stream);
    std::fprintf(results_stream, encoded<"　総回転数：%lld\n">, counters.spins);
    std::fprintf(results_stream, encoded<"大当り回数：%lld\n">, counters.hits);
    write_average_line(counters);
    std::fprintf(results_stream, encoded<"最大はまり：%lld\n">, counters.max_interval);
}
