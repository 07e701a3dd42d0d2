// Fuzzes drawstat's reader with arbitrary bytes as a results file. Besides surviving the bytes,
// the reader must come to the same verdict, the same messages and the same counts however the
// bytes are cut into the pieces that reads deliver; and what it trusts must give statistics, a
// report and a plot that hold together.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/output/histogram_table.h"
#include "stat/output/report.h"
#include "stat/output/svg_plot.h"
#include "stat/pool/file_reading.h"
#include "stat/pool/interval_counts.h"

namespace {

// Histograms are written only up to this longest interval, so that a run stays quick.
constexpr Count kLongestHistogram = 100000;

struct Outcome {
    ReadResult result;
    std::string messages;
    std::vector<ValueCount> counts;
    IntervalCounts pooled;
};

Outcome read_in_pieces(std::string_view bytes, std::size_t piece)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* messages = open_memstream(&buffer, &size);
    Outcome reading;
    FileReading file = start_file_reading("fuzz.txt", messages, Reading::unreplayed);
    for (std::size_t start = 0; start < bytes.size(); start += piece)
        feed_file_reading(file, bytes.substr(start, piece));
    reading.result = finish_file_reading(file);
    for (const ReadFile& run : take_file_runs(file))
        add_counts(reading.pooled, run.counts);
    std::fclose(messages);
    reading.messages.assign(buffer, size);
    std::free(buffer);
    for (const ValueCount& entry : CountsInOrder(reading.pooled))
        reading.counts.push_back(entry);
    return reading;
}

[[noreturn]] void fail(std::string_view bytes, const char* what)
{
    std::fprintf(stderr, "stat_reader_fuzz: %s for the input of %zu bytes:\n%.*s\n", what,
                 bytes.size(), static_cast<int>(bytes.size()), bytes.data());
    std::abort();
}

bool same(const Outcome& a, const Outcome& b)
{
    if (a.result != b.result || a.messages != b.messages || a.counts.size() != b.counts.size())
        return false;
    for (std::size_t i = 0; i < a.counts.size(); ++i)
        if (a.counts[i].value != b.counts[i].value || a.counts[i].count != b.counts[i].count)
            return false;
    return a.pooled.spins == b.pooled.spins && a.pooled.longest == b.pooled.longest;
}

void write_everything(std::string_view bytes, const Outcome& reading, Count odds)
{
    Law law = law_for_odds(odds);
    Statistics statistics = compute_statistics(law, reading.pooled);
    for (std::size_t i = 0; i < statistics.quantiles.size(); ++i) {
        if (statistics.quantiles[i] < 1 || statistics.quantiles[i] > statistics.longest ||
            (i > 0 && statistics.quantiles[i] < statistics.quantiles[i - 1]))
            fail(bytes, "an observed quantile out of order");
        if (i > 0 && statistics.law_quantiles[i] < statistics.law_quantiles[i - 1])
            fail(bytes, "a quantile of the law out of order");
    }
    if (statistics.has_fit && !(statistics.fit.p_value >= 0 && statistics.fit.p_value <= 1))
        fail(bytes, "a p-value outside 0 to 1");
    std::FILE* out = std::fopen("/dev/null", "w");
    write_report(out, law, statistics, {});
    if (reading.pooled.longest <= kLongestHistogram)
        write_histogram(out, law, reading.pooled);
    std::fclose(out);
    std::string svg = make_plot_svg(law, reading.pooled);
    if (svg.size() < 7 || svg.substr(svg.size() - 7) != "</svg>\n")
        fail(bytes, "a plot that does not end its document");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Outcome whole = read_in_pieces(bytes, bytes.size() + 1);
    // The pieces' size comes from the input, so that the fuzzer explores the cuts as well.
    std::size_t piece = size == 0 ? 1 : 1 + data[0] % 61;
    for (std::size_t cut : {std::size_t{1}, piece})
        if (!same(whole, read_in_pieces(bytes, cut)))
            fail(bytes, "another reading when cut into pieces");
    if (whole.result == ReadResult::trusted && whole.pooled.intervals > 0) {
        Count odds = size == 0 ? kProgramsOdds : 2 + data[size - 1] % 400;
        write_everything(bytes, whole, odds);
    }
    return 0;
}
