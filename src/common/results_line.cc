#include "common/results_line.h"

#include <charconv>
#include <cstdio>

#include "common/results.h"
#include "common/results_layout.h"
#include "common/stop_request.h"

#if __has_include(<unistd.h>)
#include <unistd.h>
#define DRAW_HAVE_POSIX 1
#endif

namespace {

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

// Fixed notation with a precision rounds the exact binary value, ties to even, as printf does.
void format_average(Number& number, double average)
{
    char* end = std::to_chars(number.digits, number.digits + kMaxNumberLength, average,
                              std::chars_format::fixed, kAverageDecimals)
                    .ptr;
    number.length = static_cast<std::size_t>(end - number.digits);
}

}  // namespace

void put_count(ResultsLine& line, Count value, int width)
{
    Number number;
    format_count(number, value);
    put_right_aligned(line, number, width);
}

void put_average(ResultsLine& line, Count spins, Count hits)
{
    Count hundredths;
    if (quick_average_hundredths(spins, hits, hundredths) && fits(hundredths, kAverageWidth - 1)) {
        std::memset(line.text + line.length, ' ', kAverageWidth);
        line.length += kAverageWidth;
        put_hundredths_before(line.text + line.length, static_cast<unsigned long long>(hundredths));
        return;
    }
    put_average(line, static_cast<double>(spins) / static_cast<double>(hits));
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

// The stream passes a block on to the system but for what its buffer keeps, a few kilobytes, so
// that a block written is output that went out.
void flush_results_block(ResultsBlock& block)
{
    if (block.length == 0)
        return;
    if (std::fwrite(block.text, 1, block.length, results_stream) == block.length)
        note_output_written();
    block.length = 0;
}
