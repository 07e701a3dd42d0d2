#include "stat/output/histogram_table.h"

namespace {

// Rows where the law expects less than this and nothing was read are left out: beyond the
// law's reach only the values read have rows, so that one long interval makes one row, not
// a row for every spin up to it.
constexpr double kLeastExpectedRow = 1e-9;

}  // namespace

void write_histogram(std::FILE* out, const Law& law, const IntervalCounts& counts,
                     const LapLaw* lap)
{
    std::fputs(lap != nullptr ? "interval\tobserved\texpected\tcycle\n"
                              : "interval\tobserved\texpected\n",
               out);
    double n = static_cast<double>(counts.intervals);
    CountsInOrder sorted(counts);
    auto read = sorted.begin();
    auto write_row = [&](Count k) {
        Count observed = 0;
        if (read != sorted.end() && read->value == k)
            observed = (read++)->count;
        std::fprintf(out, "%lld\t%lld\t%.6g", k, observed, n * share_equal_to(law, k));
        if (lap != nullptr)
            std::fprintf(out, "\t%.6g", n * lap_share_equal_to(*lap, k));
        std::fputs("\n", out);
    };
    // A write error ends the table: it may have many rows to go.
    Count k = 1;
    for (; k <= counts.longest && n * share_equal_to(law, k) >= kLeastExpectedRow &&
           !std::ferror(out);
         ++k)
        write_row(k);
    while (read != sorted.end() && !std::ferror(out)) {
        if (read->value < k)
            ++read;
        else
            write_row(read->value);
    }
}
