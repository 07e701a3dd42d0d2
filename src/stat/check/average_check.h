#pragma once
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/count.h"

// The averages of the lines and the totals, checked against the spins and hits they stand for,
// worked out here from the binary value itself rather than by the programs' own formatter, so
// that a fault in that formatter is caught, not confirmed.

__extension__ typedef unsigned __int128 Hundredths;

// `scaled` times 2^-shift (shift > 0), rounded to the nearest whole number, half to even.
template <class Unsigned>
inline Unsigned rounded_half_to_even(Unsigned scaled, int shift)
{
    Unsigned whole = scaled >> shift;
    Unsigned rest = scaled - (whole << shift);
    Unsigned half = Unsigned{1} << (shift - 1);
    return whole + (rest > half || (rest == half && (whole & 1) != 0) ? 1 : 0);
}

// What printf's "%.2f" prints for `value` (finite, not negative), in hundredths: the exact
// binary value times 100, rounded to the nearest whole number, half to even. `value` is
// m * 2^e exactly, so the product is m * 100 * 2^e, whose fraction below 2^-e is compared with
// one half exactly. Inline: nearly every list line with -i is checked here.
inline Hundredths printed_hundredths(double value)
{
    constexpr int kMantissaBits = 52;
    constexpr int kExponentBias = 1023 + kMantissaBits;
    constexpr int kWidestShift = 127;
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    std::uint64_t fraction_bits = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
    int exponent_field = static_cast<int>(bits >> kMantissaBits);
    // A subnormal has no hidden bit and the exponent of the smallest normal.
    Hundredths mantissa = exponent_field == 0
                              ? fraction_bits
                              : fraction_bits | (std::uint64_t{1} << kMantissaBits);
    int exponent = (exponent_field == 0 ? 1 : exponent_field) - kExponentBias;
    int shift = -exponent;
    // The common case, an average of a few hundred, in 64 bits: the mantissa times 100 takes 60.
    constexpr int kNarrowShifts = 64;
    if (shift > 0 && shift < kNarrowShifts)
        return rounded_half_to_even(static_cast<std::uint64_t>(mantissa) * 100, shift);
    Hundredths scaled = mantissa * 100;
    if (exponent >= 0)
        return scaled << exponent;
    // Below 2^-67 of a unit no mantissa times 100 reaches half a hundredth.
    if (shift > kWidestShift)
        return 0;
    return rounded_half_to_even(scaled, shift);
}

// The quotient a run prints for so many spins and hits, at double precision, or at single
// precision for the totals summary, which rounds the double quotient to a float.
inline double printed_quotient(Count spins, Count hits, bool single)
{
    double quotient = static_cast<double>(spins) / static_cast<double>(hits);
    return single ? static_cast<double>(static_cast<float>(quotient)) : quotient;
}

// The average read in hundredths is what the programs print for so many spins and hits.
inline bool average_plainly_right(Count hundredths, Count spins, Count hits)
{
    return hits > 0 && hundredths >= 0 &&
           printed_hundredths(printed_quotient(spins, hits, false)) ==
               static_cast<Hundredths>(hundredths);
}

// What is wrong with an average other than the programs print for so many spins and hits;
// `single` for the totals, which average at single precision. Nothing without a hit, which has no
// average to compare with.
std::optional<std::string> average_problem(std::string_view average, Count spins, Count hits,
                                           bool single);
