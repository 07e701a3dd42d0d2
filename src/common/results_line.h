#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

#include "common/run_options.h"

// A line of results put together in memory and written with one call. A hit of a long run
// costs one write instead of a printf per field, and a terminal still gets each line whole and
// at once, since the line goes straight to the results stream.

// The widest field, and the longest number: a count of up to 20 characters, or an average
// below 2^63 with its point and two decimals.
inline constexpr std::size_t kMaxFieldWidth = 16;
inline constexpr std::size_t kMaxNumberLength = 32;

// Room for the longest line any layout builds, three counts and an average with their
// separators, plus the slack that lets a field be copied in fixed-size pieces.
inline constexpr std::size_t kResultsLineCapacity = 4 * kMaxNumberLength + 2 * kMaxNumberLength;

struct ResultsLine {
    char text[kResultsLineCapacity];
    std::size_t length = 0;
};

inline void put_text(ResultsLine& line, std::string_view text)
{
    std::memcpy(line.text + line.length, text.data(), text.size());
    line.length += text.size();
}

// As "%*lld": right-aligned in `width` columns, wider when the number needs more.
void put_count(ResultsLine& line, Count value, int width);
// As "%7.2f", the format of every average interval in the lines of a run.
void put_average(ResultsLine& line, double average);

// Writes the line to the results stream; a failure shows in its error flag.
void write_results_line(const ResultsLine& line);
