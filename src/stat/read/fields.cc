/*
 * Reads one field of a split line: parse_count turns digits into a number, aligned checks the
 * spaces before it, and read_average joins that check to one of the average's form.
 */
#include "stat/read/fields.h"

#include "common/results_layout.h"

Number parse_count(std::string_view text, Count& value)
{
    // A lone 0 passes, 007 does not.
    if (text.empty() || (text[0] == '0' && text.size() > 1))
        return Number::malformed;
    // Up to 18 digits cannot overflow, and nearly every number has far fewer.
    constexpr std::size_t kSafeDigits = 18;
    value = 0;
    if (text.size() <= kSafeDigits) {
        for (char c : text) {
            if (!is_digit(c))
                return Number::malformed;
            value = value * 10 + (c - '0');
        }
        return Number::valid;
    }
    for (char c : text) {
        if (!is_digit(c))
            return Number::malformed;
        // Overflow returns at once, so characters after that digit go unchecked.
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c - '0', &value))
            return Number::too_large;
    }
    return Number::valid;
}

bool looks_like_average(std::string_view text)
{
    if (text.size() <= kPointAndDecimals)
        return false;
    // For 12.34 the point is at 5 - 3 = 2.
    std::size_t point = text.size() - kPointAndDecimals;
    Count whole;
    return parse_count(text.substr(0, point), whole) == Number::valid && text[point] == '.' &&
           is_digit(text[point + 1]) && is_digit(text[point + 2]);
}

bool aligned(const Field& field, int width, bool first)
{
    std::size_t columns = static_cast<std::size_t>(width);
    // At width 7, 12.34 leaves 2 columns free: 2 spaces as the first field, 3 after another. A
    // number wider than its column needs 0 or 1.
    std::size_t padding = field.text.size() < columns ? columns - field.text.size() : 0;
    return field.spaces_before == padding + (first ? 0 : 1);
}

bool read_average(const Field& field, bool first)
{
    return aligned(field, kAverageWidth, first) && looks_like_average(field.text);
}
