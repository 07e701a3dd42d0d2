#pragma once
// Helpers of drawstat's tests, of its parts and end to end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "run_program.h"
#include "stat/pool/interval_counts.h"
#include "text_encoding.h"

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

// What `write` wrote into a buffer of `room` bytes, which a writer that would go on past it fills
// and stops at.
template <class Write>
std::string written_within(std::size_t room, Write write)
{
    std::string buffer(room, '\0');
    std::FILE* out = fmemopen(buffer.data(), buffer.size(), "w");
    if (out == nullptr)
        throw std::runtime_error("no stream into memory");
    write(out);
    long length = std::ftell(out);
    std::fclose(out);
    return buffer.substr(0, static_cast<std::size_t>(std::max(length, 0L)));
}

inline std::string replace_all(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The first `lines` lines of a log: the start of a run cut off, or the first hits of a later run.
inline std::string first_lines(const std::string& log, int lines)
{
    std::size_t end = 0;
    for (int line = 0; line < lines; ++line)
        end = log.find('\n', end) + 1;
    return log.substr(0, end);
}

// The report as it reads when the reading was stopped: the line that says so below the title.
inline std::string as_stopped(std::string report)
{
    std::size_t after_title = report.find("\n\n");
    if (after_title == std::string::npos)
        return report + "(no title)";
    return report.insert(after_title + 2,
                         to_build_encoding("　読み込みを中断しました：ここまでに読んだはまりの集計です.\n"));
}

// Lines `line` and `line + 1` of `text` swapped.
inline std::string swap_lines(const std::string& text, int line)
{
    std::size_t first = 0;
    for (int before = 1; before < line; ++before)
        first = text.find('\n', first) + 1;
    std::size_t second = text.find('\n', first) + 1;
    std::size_t after = text.find('\n', second) + 1;
    return text.substr(0, first) + text.substr(second, after - second) +
           text.substr(first, second - first) + text.substr(after);
}

// drawone -s1 -w12, in the order of the hits.
inline const std::vector<Count> kOneSeedOneIntervals = {97, 155, 135, 44, 424, 195,
                                                        310, 6,   33,  471, 39,  252};

// drawstat's plot of those twelve, at 1/200 with drawone's lap of the cycle, as tests/data keeps it.
inline std::string plot_of_twelve_hits()
{
    return read_file(std::string(DRAW_TEST_DATA) + "/plot_twelve_hits.svg");
}

// The test's own sample of the law, from a plain generator and the inverse of the distribution.
inline std::vector<Count> sample_of_law(double p, int size, std::uint64_t seed = 12345)
{
    std::vector<Count> sample;
    std::uint64_t state = seed;
    for (int i = 0; i < size; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        double u = (static_cast<double>(state >> 11) + 0.5) / 9007199254740992.0;
        sample.push_back(1 + static_cast<Count>(std::floor(std::log(u) / std::log(1 - p))));
    }
    return sample;
}
