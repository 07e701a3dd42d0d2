/*
 * Recomputes an average from spins and hits and compares it as text with the one read, giving a
 * sentence on any difference.
 */
#include "stat/check/average_check.h"

#include <string>

#include "common/text_encoding.h"
#include "stat/base/messages.h"

namespace {

// The hundredths as printf prints them: the whole part, a point and two decimals.
std::string average_text(Hundredths hundredths)
{
    // Digits come lowest first and are padded to three, so 5 becomes 005 and then 0.05.
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(hundredths % 10)));
        hundredths /= 10;
    } while (hundredths != 0 || digits.size() < 3);
    digits.insert(digits.end() - 2, '.');
    return digits;
}

}  // namespace

std::optional<std::string> average_problem(std::string_view average, Count spins, Count hits,
                                           bool single)
{
    // This also keeps zero hits out of the division below.
    if (hits <= 0)
        return std::nullopt;
    std::string expected = average_text(printed_hundredths(printed_quotient(spins, hits, single)));
    if (average == expected)
        return std::nullopt;
    return formatted(encoded<"平均が%.*sです（%lld回転 / %lld回の大当りなら%s）">,
                        static_cast<int>(average.size()), average.data(), spins, hits,
                        expected.c_str());
}
