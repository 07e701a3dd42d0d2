#include "common/results_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/results.h"
#include "common/results_layout.h"

#if __has_include(<unistd.h>)
#include <unistd.h>
#define DRAW_HAVE_POSIX 1
#endif

namespace {

constexpr double kHundredths = 100;

// Below this the product average * 100 is off the exact one by less than 2^-16, far less than
// kTieMargin, so rounding the product gives the exact decimal rounding whenever its fraction
// is not within kTieMargin of one half.
constexpr double kQuickAverageLimit = 1e9;
constexpr double kTieMargin = 1.0 / 1024;

// Each number is formatted into its own buffer first, so that it can be padded on the left.
struct Number {
    char digits[kMaxNumberLength];
    std::size_t length = 0;
};

// The padding and the digits are copied as whole buffers, which the compiler does in a few
// moves; the length then counts only what belongs to the line.
void put_right_aligned(ResultsLine& line, const Number& number, int width)
{
    std::size_t columns = static_cast<std::size_t>(width);
    std::memset(line.text + line.length, ' ', kMaxFieldWidth);
    if (number.length < columns)
        line.length += columns - number.length;
    std::memcpy(line.text + line.length, number.digits, kMaxNumberLength);
    line.length += number.length;
}

void format_count(Number& number, Count value)
{
    char* end = std::to_chars(number.digits, number.digits + kMaxNumberLength, value).ptr;
    number.length = static_cast<std::size_t>(end - number.digits);
}

void format_average(Number& number, double average)
{
    Count hundredths;
    if (quick_hundredths(average, hundredths)) {
        format_count(number, hundredths / 100);
        number.digits[number.length++] = '.';
        number.digits[number.length++] = static_cast<char>('0' + hundredths % 100 / 10);
        number.digits[number.length++] = static_cast<char>('0' + hundredths % 10);
        return;
    }
    // Fixed notation with a precision rounds the exact binary value, ties to even, as printf
    // does; it is only slower.
    char* end = std::to_chars(number.digits, number.digits + kMaxNumberLength, average,
                              std::chars_format::fixed, kAverageDecimals)
                    .ptr;
    number.length = static_cast<std::size_t>(end - number.digits);
}

}  // namespace

bool quick_hundredths(double average, Count& hundredths)
{
    if (!(average >= 0 && average < kQuickAverageLimit))
        return false;
    double scaled = average * kHundredths;
    double whole = std::floor(scaled);
    double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < kTieMargin)
        return false;
    hundredths = static_cast<Count>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

void put_count(ResultsLine& line, Count value, int width)
{
    Number number;
    format_count(number, value);
    put_right_aligned(line, number, width);
}

void put_average(ResultsLine& line, double average)
{
    Number number;
    format_average(number, average);
    put_right_aligned(line, number, kAverageWidth);
}

void open_results_block(ResultsBlock& block)
{
    block.length = 0;
#ifdef DRAW_HAVE_POSIX
    block.immediate = isatty(fileno(results_stream)) != 0;
#else
    block.immediate = true;
#endif
}

void add_results_line(ResultsBlock& block, const ResultsLine& line)
{
    std::memcpy(results_block_room(block, line.length), line.text, line.length);
    commit_results(block, line.length);
}

void flush_results_block(ResultsBlock& block)
{
    if (block.length != 0)
        std::fwrite(block.text, 1, block.length, results_stream);
    block.length = 0;
}
