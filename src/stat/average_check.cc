#include "stat/average_check.h"

#include "common/results_line.h"
#include "common/run_options.h"
#include "common/text_encoding.h"

namespace {

// The average as the programs print it for so many spins and hits, without its padding.
std::string_view expected_average(ResultsLine& line, Count spins, Count hits, bool single)
{
    RunCounters counters;
    counters.spins = spins;
    counters.hits = hits;
    double average = average_interval(counters);
    if (single)
        average = static_cast<float>(average);
    put_average(line, average);
    std::string_view text(line.text, line.length);
    return text.substr(text.find_first_not_of(' '));
}

// The hundredths of an average as printed: digits, a point and two decimals.
Count hundredths_of(std::string_view average)
{
    Count hundredths = 0;
    for (char c : average)
        if (c != '.')
            hundredths = hundredths * 10 + (c - '0');
    return hundredths;
}

// Most averages can be settled from the counts, as the writer settles them, without formatting
// one; an exact tie or a large count is left to the writer's own formatting. A printed average of
// more than kLongestQuickAverage characters is too long to be read as hundredths.
constexpr std::size_t kLongestQuickAverage = 15;

}  // namespace

void check_average(LogCheck& check, std::string_view average, Count spins, Count hits,
                   bool single)
{
    // Without a hit there is no average to compare with; the hit number has been reported.
    if (hits <= 0)
        return;
    if (!single && average.size() <= kLongestQuickAverage &&
        average_plainly_right(hundredths_of(average), spins, hits))
        return;
    ResultsLine line;
    std::string_view expected = expected_average(line, spins, hits, single);
    if (average != expected)
        report_problem(check, encoded<"平均が%.*sです（%lld回転 / %lld回の大当りなら%.*s）">,
                       static_cast<int>(average.size()), average.data(), spins, hits,
                       static_cast<int>(expected.size()), expected.data());
}
