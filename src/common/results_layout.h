#pragma once
// The columns of the results, as the layouts write them and drawstat reads them back. Each
// number is right-aligned in its width, wider when it needs more, and a field after the first
// has one space before it.

// A list line: "%8lld " for the hit number (-m), "%5lld" for the interval, " %10lld %7.2f" for
// the spins so far and the average (-i).
inline constexpr int kHitNumberWidth = 8;
inline constexpr int kIntervalWidth = 5;
inline constexpr int kRunningSpinsWidth = 10;
// Every average interval of the lines, "%7.2f".
inline constexpr int kAverageWidth = 7;
inline constexpr int kAverageDecimals = 2;

// The table: rows of ten cells as wide as a list line's interval, each full row closed by a tail
// " :%8lld %10lld %7.2f" with the hits, spins and average.
inline constexpr int kCellsPerRow = 10;
inline constexpr int kCellWidth = kIntervalWidth;
inline constexpr int kRowTailHitsWidth = kHitNumberWidth;
inline constexpr int kRowTailSpinsWidth = kRunningSpinsWidth;

// The brief layout: a line "%10lld / %10lld = 1 / %7.2f" at every thousandth hit.
inline constexpr long long kHitsPerBriefLine = 1000;
inline constexpr int kBriefCountWidth = 10;
