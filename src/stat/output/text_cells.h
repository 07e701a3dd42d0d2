#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

#include "common/count.h"
#include "common/text_encoding.h"
#include "stat/base/messages.h"

// The pieces every section of the report is built from. The columns line up on a terminal that
// shows a full-width character in two columns, as the programs' own table does; each row is built
// from its values, one cell a column, so that a table's columns are chosen in one place.

inline constexpr double kPercent = 100;
// Every line of a report fits a terminal of this many columns.
inline constexpr int kTerminalColumns = 80;

// The columns a text takes on such a terminal: one for ASCII and half-width katakana, two for
// every other character.
constexpr int display_width(const char* utf8_text)
{
    int width = 0;
    for (const char* next = utf8_text; *next != '\0';) {
        shift_jis::Character c = shift_jis::decode_utf8(next);
        bool narrow = c.code_point < 0x80 || (c.code_point >= shift_jis::kHalfWidthFirst &&
                                              c.code_point <= shift_jis::kHalfWidthLast);
        width += narrow ? 1 : 2;
        next += c.utf8_length;
    }
    return width;
}

// A fixed text in the build's encoding with the columns it takes.
struct Heading {
    std::string text;
    int width = 0;
};

template <shift_jis::Utf8Text text>
Heading heading()
{
    return {encoded<text>, display_width(utf8<text>)};
}

Heading operator+(const Heading& first, const Heading& second);
// A figure as a cell: figures are ASCII, one column a byte.
Heading figure_cell(const std::string& figure);

// Right-aligned in `width` columns; a wider text takes the room it needs.
void append_cell(std::string& line, const Heading& text, int width);
void append_cell(std::string& line, const std::string& figure, int width);


// The odds as the user gave them, without trailing noise: the shortest of at most kOddsDecimals
// decimals that reads back as the same double, "319.6" and "200".
std::string odds_text(double odds);

// A figure in at most `room` characters: `fixed` where it fits, else in exponent form.
std::string fitted(const std::string& fixed, double value, int room);
// The exponent form with as many decimals as fit in `room`, three at most, and with none where no
// fewer characters hold it.
std::string exponent_form(double value, int room);
// A whole count likewise: its digits, or the exponent form of it.
std::string fitted_count(Count count, int room);
// A figure beyond the range of a double, 10^log10_value, in the same exponent form.
std::string fitted_power_of_ten(double log10_value, int room);

// "1 / N", once in N hits or spins, in the look of the programs' brief lines: N with `decimals`
// in `digits` columns, or in exponent form where it would not fit; nothing ever seen has no N.
std::string one_in(double times, int digits, int decimals);
// The same for an N beyond the range of a double, from its common logarithm.
std::string one_in_power_of_ten(double log10_times, int digits);

// A chance as a share in percent; below what two decimals show, as less than that.
std::string percent_text(double chance);
// A share of the tail's rows in percent, with three decimals, as the tail and the day's table
// show it.
std::string share_text(double share);

// The bytes of the character of the build's encoding that begins at `at`, and the columns a text
// of that encoding takes, as display_width counts them.
std::size_t character_length(const std::string& text, std::size_t at);
int text_width(const std::string& text);

void write_line(std::FILE* out, const std::string& line);
// A blank figure at the end of a row leaves no spaces behind.
void write_trimmed(std::FILE* out, std::string line);
