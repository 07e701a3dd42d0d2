#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "common/count.h"
#include "common/results_layout.h"

// The numbers of a line of results, read as the programs print them. Nothing here reports a
// problem: the parsers decide what a number that does not read means for their line.

enum class Number { valid, malformed, too_large };

inline bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A count as the programs print it: decimal digits, no sign, no leading zero.
Number parse_count(std::string_view text, Count& value);

// An average ends in a point and its decimals, as the programs' format prints it.
inline constexpr std::size_t kPointAndDecimals = 1 + kAverageDecimals;

// Digits, a point and two decimals. Its value is only ever compared as text.
bool looks_like_average(std::string_view text);

// Fields: the numbers of a line with the spaces before each.

struct Field {
    std::string_view text;
    std::size_t spaces_before;
};

// Splits at runs of spaces into at most N fields; false for more, for nothing, or for spaces at
// the end.
template <std::size_t N>
bool split_fields(std::string_view line, std::array<Field, N>& fields, std::size_t& count)
{
    // Plain loops: the lines are short, and this is where the time of a long log goes.
    count = 0;
    const char* next = line.data();
    const char* end = next + line.size();
    while (next != end) {
        const char* spaces = next;
        while (next != end && *next == ' ')
            ++next;
        if (next == end || count == N)
            return false;
        const char* text = next;
        while (next != end && *next != ' ')
            ++next;
        fields[count++] = {std::string_view(text, static_cast<std::size_t>(next - text)),
                           static_cast<std::size_t>(text - spaces)};
    }
    return count > 0;
}

// Right-aligned in `width` columns: as many spaces as the number leaves free, and one more to
// separate it from the field before.
bool aligned(const Field& field, int width, bool first);

// An aligned field that looks like an average.
bool read_average(const Field& field, bool first);

// Reads the counts of a line, keeping the first that does not fit in 64 bits: a parser that
// stops at it has that for the line's problem.
struct CountReader {
    std::string_view too_large;

    bool read(std::string_view text, Count& value)
    {
        Number number = parse_count(text, value);
        if (number == Number::too_large && too_large.empty())
            too_large = text;
        return number == Number::valid;
    }

    // A count right-aligned in its field.
    bool read(const Field& field, int width, bool first, Count& value)
    {
        return aligned(field, width, first) && read(field.text, value);
    }
};

// Columns: the numbers of a line read at the fixed places their widths give them, the quick way
// for a line whose numbers all fit. Each moves `next` past what it read. Inline, since nearly
// every line of a long log is read this way.

// Digits up to `end`, which no column makes too many for 64 bits.
inline bool read_digits(const char*& next, const char* end, Count& value)
{
    value = 0;
    for (; next != end; ++next) {
        unsigned digit = static_cast<unsigned char>(*next) - unsigned{'0'};
        if (digit > 9)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

inline const char* skip_spaces(const char* next, const char* end)
{
    while (next != end && *next == ' ')
        ++next;
    return next;
}

// Spaces, then digits to `end`, without a leading zero.
inline bool read_aligned_digits(const char*& next, const char* end, Count& value)
{
    next = skip_spaces(next, end);
    if (next == end || (*next == '0' && next + 1 != end))
        return false;
    return read_digits(next, end, value);
}

inline bool read_column(const char*& next, int width, Count& value)
{
    return read_aligned_digits(next, next + width, value);
}

// The one space between two columns.
inline bool read_separator(const char*& next)
{
    return *next++ == ' ';
}

// Spaces, the whole part without a leading zero, a point and two decimals; `average` is the text
// without its padding.
inline bool read_average_column(const char*& next, std::string_view& average, Count& hundredths)
{
    const char* end = next + kAverageWidth;
    const char* point = end - kPointAndDecimals;
    next = skip_spaces(next, point);
    average = std::string_view(next, static_cast<std::size_t>(end - next));
    Count whole;
    Count decimals;
    if (!(read_aligned_digits(next, point, whole) && *next++ == '.' &&
          read_digits(next, end, decimals)))
        return false;
    constexpr Count kHundredths = 100;
    hundredths = whole * kHundredths + decimals;
    return true;
}
