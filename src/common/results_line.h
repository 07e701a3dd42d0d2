#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

#include "common/count.h"

// A line of results put together in memory, field by field, as printf would lay it out.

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
// As "%7.2f", the format of every average interval in the lines of a run, of spins / hits: in
// integer hundredths where the counts settle it, else from the double quotient.
void put_average(ResultsLine& line, Count spins, Count hits);
// As "%7.2f" of any value, the exact binary value rounded, ties to even.
void put_average(ResultsLine& line, double average);

// The largest count a field of `width` columns holds.
constexpr unsigned long long largest_in(int width)
{
    unsigned long long largest = 1;
    for (int digit = 0; digit < width; ++digit)
        largest *= 10;
    return largest - 1;
}

// Tested on the count read as unsigned, so that a count below 0, which no run makes, could not
// take the quick way either.
inline bool fits(Count value, int width)
{
    return static_cast<unsigned long long>(value) <= largest_in(width);
}

// The quick way to a field that fits its column: the columns already hold spaces, and only the
// digits are written, two at a time, ending just before `end`. The value has at least one digit.
struct TwoDigits {
    char text[200];
};

constexpr TwoDigits make_two_digits()
{
    TwoDigits digits{};
    for (int value = 0; value < 100; ++value) {
        digits.text[2 * value] = static_cast<char>('0' + value / 10);
        digits.text[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
    return digits;
}

inline constexpr TwoDigits kTwoDigits = make_two_digits();

inline void put_digits_before(char* end, unsigned long long value)
{
    while (value >= 100) {
        end -= 2;
        std::memcpy(end, kTwoDigits.text + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10)
        std::memcpy(end - 2, kTwoDigits.text + 2 * value, 2);
    else
        end[-1] = static_cast<char>('0' + value);
}

// An average given in hundredths, its point and two decimals included.
inline void put_hundredths_before(char* end, unsigned long long hundredths)
{
    std::memcpy(end - 2, kTwoDigits.text + 2 * (hundredths % 100), 2);
    end[-3] = '.';
    put_digits_before(end - 3, hundredths / 100);
}

// Below this many spins, the double spins / hits lies closer to the quotient than any
// remainder other than an exact half can bring the quotient's hundredths to a tie: the double
// is off by at most spins / hits * 2^-53, a hundredth's fraction by at least 1 / (2 * hits).
inline constexpr Count kQuickAverageSpins = Count{1} << 45;

// The average interval spins / hits in hundredths, rounded as "%.2f" rounds the double the
// division gives, computed from the counts alone; false when they cannot settle it.
inline bool quick_average_hundredths(Count spins, Count hits, Count& hundredths)
{
    if (spins < 0 || spins >= kQuickAverageSpins || hits <= 0)
        return false;
    Count scaled = spins * 100;
    Count remainder = scaled % hits;
    hundredths = scaled / hits;
    // An exact half: printf rounds the binary value, which may lie on either side of it.
    if (2 * remainder == hits)
        return false;
    hundredths += 2 * remainder > hits ? 1 : 0;
    return true;
}

// The lines of a run gathered into one large block and written to the results stream when it
// fills and when the run ends, so that a long run costs few writes. On a terminal each line goes
// out at once, whole, as it always has.
inline constexpr std::size_t kResultsBlockCapacity = std::size_t{1} << 16;

struct ResultsBlock {
    char text[kResultsBlockCapacity];
    std::size_t length = 0;
    bool immediate = false;  // the results stream is a terminal
};

// Empties the block and looks at where the results go.
void open_results_block(ResultsBlock& block);
// Writes the block to the results stream; a failure shows in the stream's error flag.
void flush_results_block(ResultsBlock& block);

// Room for `size` more characters at the block's end, written out first when the block is full.
inline char* results_block_room(ResultsBlock& block, std::size_t size)
{
    if (block.length + size > kResultsBlockCapacity)
        flush_results_block(block);
    return block.text + block.length;
}

// Counts the `size` characters just laid into the room as part of the block.
inline void commit_results(ResultsBlock& block, std::size_t size)
{
    block.length += size;
    if (block.immediate)
        flush_results_block(block);
}

void add_results_line(ResultsBlock& block, const ResultsLine& line);
