/*
 * Formats figures into text of a known width, pads cells, measures encoded text and writes lines.
 * A figure is tried in fixed form first and, if it is too long, in exponent form with ever fewer
 * decimals. One that still does not fit is returned whole and never cut, so a caller that aligns
 * columns must measure the result. Padding counts terminal columns, because bytes and columns
 * differ in UTF-8.
 */
#include "stat/output/text_cells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "stat/figures/law.h"

Heading operator+(const Heading& first, const Heading& second)
{
    return {first.text + second.text, first.width + second.width};
}

Heading figure_cell(const std::string& figure)
{
    return {figure, static_cast<int>(figure.size())};
}

void append_cell(std::string& line, const Heading& text, int width)
{
    // Without this test a text wider than the cell would give a negative difference, which the
    // cast turns into a huge number of spaces.
    if (text.width < width)
        line.append(static_cast<std::size_t>(width - text.width), ' ');
    line += text.text;
}

void append_cell(std::string& line, const std::string& figure, int width)
{
    append_cell(line, figure_cell(figure), width);
}

std::string odds_text(double odds)
{
    std::string text;
    for (int decimals = 0; decimals <= kOddsDecimals; ++decimals) {
        text = formatted("%.*f", decimals, odds);
        double read_back = 0;
        std::from_chars(text.data(), text.data() + text.size(), read_back);
        // For 319.6 the first try "320" reads back as another number and "319.6" ends the loop;
        // 200 ends it at once. If no try matches, the text with the most decimals stays.
        if (read_back == odds)
            break;
    }
    return text;
}

namespace {

constexpr int kMostExponentDecimals = 3;

// The exponent form of 10^log10_value with `decimals`, as printf writes a double's: "3.402e+326".
std::string power_of_ten_text(double log10_value, int decimals)
{
    // Rounding down, also below zero, keeps the mantissa from 1 up to 10: -2.5 gives the exponent
    // -3 and "3.162e-03".
    double exponent = std::floor(log10_value);
    std::string mantissa = formatted("%.*f", decimals, std::pow(10, log10_value - exponent));
    // A mantissa that rounds up to 10 is 1 of the next power.
    if (mantissa.starts_with("10")) {
        // With three decimals 5.99999 gives the mantissa "10.000" and so ends as "1.000e+06".
        exponent += 1;
        mantissa = formatted("%.*f", decimals, 1.0);
    }
    return mantissa + formatted("e%c%02.0f", exponent < 0 ? '-' : '+', std::fabs(exponent));
}

// The first of the exponent forms, from the most decimals down, that fits the room, or the last.
template <class Text>
std::string first_that_fits(Text text_with_decimals, int room)
{
    std::string text;
    for (int decimals = kMostExponentDecimals; decimals >= 0; --decimals) {
        text = text_with_decimals(decimals);
        // In a room of 9, "3.402e+326" is one too long and "3.40e+326" is taken. The room must not
        // be negative, as the cast would make everything fit.
        if (text.size() <= static_cast<std::size_t>(room))
            break;
    }
    return text;
}

}  // namespace

std::string exponent_form(double value, int room)
{
    return first_that_fits([&](int decimals) { return formatted("%.*e", decimals, value); }, room);
}

std::string fitted(const std::string& fixed, double value, int room)
{
    // Infinity and NaN have no shorter exponent form, so their text is kept even when too long.
    if (fixed.size() <= static_cast<std::size_t>(room) || !std::isfinite(value))
        return fixed;
    return exponent_form(value, room);
}

std::string fitted_count(Count count, int room)
{
    return fitted(formatted("%lld", count), static_cast<double>(count), room);
}

std::string fitted_power_of_ten(double log10_value, int room)
{
    return first_that_fits([&](int decimals) { return power_of_ten_text(log10_value, decimals); },
                           room);
}

std::string one_in(double times, int digits, int decimals)
{
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(times > 0) || !std::isfinite(times))
        return "---";
    std::string fixed = formatted("1 / %*.*f", digits, decimals, times);
    // The 4 is the length of "1 / ". With 9 digits and 2 decimals 123456.78 just fits, while
    // 1234567.89 becomes "1.235e+06".
    if (fixed.size() <= static_cast<std::size_t>(digits) + 4)
        return fixed;
    return formatted("1 / %*s", digits, exponent_form(times, digits).c_str());
}

std::string one_in_power_of_ten(double log10_times, int digits)
{
    return formatted("1 / %*s", digits, fitted_power_of_ten(log10_times, digits).c_str());
}

std::string percent_text(double chance)
{
    constexpr double kSmallestShown = 0.0001;
    // A chance of exactly 0 is also shown as less than 0.01%.
    if (chance < kSmallestShown)
        return std::string("0.01%") + encoded<"未満">;
    return formatted("%.2f%%", chance * kPercent);
}

std::string share_text(double share)
{
    // Has no lower limit as percent_text has: a share under 0.0005% reads "0.000%".
    return formatted("%.3f%%", share * kPercent);
}

void write_line(std::FILE* out, const std::string& line)
{
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
}

void write_trimmed(std::FILE* out, std::string line)
{
    // For an empty or all-blank line the search returns npos, and npos + 1 wraps to 0, so the
    // whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    write_line(out, line);
}

std::size_t character_length(const std::string& text, std::size_t at)
{
    unsigned lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (kTextIsUtf8)
        length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    else if (lead >= 0x80 && !(lead >= shift_jis::kHalfWidthFirstByte && lead <= 0xDF))
        length = 2;
    // A character cut off at the end of the text counts only the bytes that are there, so a walk
    // by these lengths never passes the end.
    return std::min(length, text.size() - at);
}

int text_width(const std::string& text)
{
    if (kTextIsUtf8)
        return display_width(text.c_str());
    // In this encoding a character takes as many columns as bytes, so the byte lengths add up to
    // the width.
    int width = 0;
    for (std::size_t at = 0; at < text.size(); at += character_length(text, at))
        width += static_cast<int>(character_length(text, at));
    return width;
}
