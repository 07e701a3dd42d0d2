#include "stat/output/histogram_table.h"

#include <algorithm>
#include <limits>

#include "stat/figures/bars.h"

namespace {

// Rows where the law expects less than this and nothing was read are left out: beyond the
// law's reach only the values read have rows, so that one long interval makes one row, not
// a row for every spin up to it.
constexpr double kLeastExpectedRow = 1e-9;

constexpr Count kLongestCount = std::numeric_limits<Count>::max();

// The rows of bins `width` spins wide: bin b holds the intervals from b * width + 1 spins on.
struct Bins {
    Count width;
    Count longest;      // the longest interval read
    double intervals;   // n

    Count first(Count bin) const { return bin * width + 1; }
    // The bin of the longest intervals may reach beyond 2^63 - 1, where its end is cut.
    Count last(Count bin) const
    {
        Count start = first(bin);
        return start - 1 > kLongestCount - width ? kLongestCount : start - 1 + width;
    }
    Count of(Count value) const { return (value - 1) / width; }
};

double expected_in(const Law& law, const Bins& bins, Count bin)
{
    return bins.intervals * share_within(law, bins.first(bin), bins.width);
}

// The bins from the first that the law reaches, each up to the longest interval read: as the law
// expects less in each bin than in the one before, the first it does not reach is searched for.
Count bins_within_reach(const Law& law, const Bins& bins)
{
    Count low = 0;
    Count high = bins.longest == 0 ? 0 : bins.of(bins.longest) + 1;
    while (low < high) {
        Count middle = low + (high - low) / 2;
        if (expected_in(law, bins, middle) >= kLeastExpectedRow)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

Bins bins_of(const IntervalCounts& counts, Count width)
{
    return {width, counts.longest, static_cast<double>(counts.intervals)};
}

// The rows the table takes: the bins within the law's reach, then those beyond that hold a value.
Count rows_of(const Law& law, const IntervalCounts& counts, Count width)
{
    Bins bins = bins_of(counts, width);
    Count reached = bins_within_reach(law, bins);
    Count rows = reached;
    Count last_bin = reached - 1;
    for (const ValueCount& entry : CountsInOrder(counts)) {
        Count bin = bins.of(entry.value);
        if (bin > last_bin) {
            ++rows;
            last_bin = bin;
        }
    }
    return rows;
}

}  // namespace

Count histogram_bin_width(const Law& law, const IntervalCounts& counts, Count asked_width)
{
    if (rows_of(law, counts, asked_width) <= kMostHistogramRows)
        return asked_width;
    return std::max(asked_width,
                    readable_width(divide_rounding_up(counts.longest, kMostHistogramRows)));
}

void write_histogram(std::FILE* out, const Law& law, const IntervalCounts& counts,
                     const LapLaw* lap, Count asked_width)
{
    Bins bins = bins_of(counts, histogram_bin_width(law, counts, asked_width));
    bool grouped = bins.width > 1;
    std::fputs(grouped ? "interval\tinterval_to\tobserved\texpected" : "interval\tobserved\texpected",
               out);
    std::fputs(lap != nullptr ? "\tcycle\n" : "\n", out);
    CountsInOrder sorted(counts);
    auto read = sorted.begin();
    auto write_row = [&](Count bin) {
        Count observed = 0;
        for (; read != sorted.end() && read->value <= bins.last(bin); ++read)
            observed += read->count;
        std::fprintf(out, "%lld", bins.first(bin));
        if (grouped)
            std::fprintf(out, "\t%lld", bins.last(bin));
        std::fprintf(out, "\t%lld\t%.6g", observed, expected_in(law, bins, bin));
        if (lap != nullptr)
            std::fprintf(out, "\t%.6g",
                         bins.intervals * lap_share_within(*lap, bins.first(bin), bins.width));
        std::fputs("\n", out);
    };
    // A write error ends the table: it may have many rows to go.
    Count reached = bins_within_reach(law, bins);
    for (Count bin = 0; bin < reached && !std::ferror(out); ++bin)
        write_row(bin);
    while (read != sorted.end() && !std::ferror(out))
        write_row(bins.of(read->value));
}
