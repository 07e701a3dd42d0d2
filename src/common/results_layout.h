#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "common/text_encoding.h"

// The columns and texts of the results, declared once here as the layouts write them and as
// drawstat reads them back. Each number is right-aligned in its width, wider when it needs
// more, and a field after the first has one space before it. The widths are taken from the
// formats, so that a format and its width cannot part.

struct Conversion {
    int width = 0;
    int precision = -1;
};

// The `field`th conversion of a printf format, from 0: "%10lld" is 10 wide, "%7.2f" 7 wide with
// 2 decimals. The formats here have no "%%". Read by index alone: a sanitized build does not take
// comparisons of pointers into these arrays as constant.
template <std::size_t N>
constexpr Conversion conversion_of(const char (&format)[N], int field)
{
    std::size_t at = 0;
    for (int seen = -1; at < N; ++at)
        if (format[at] == '%' && ++seen == field)
            break;
    auto read_digits = [&](int& value) {
        value = 0;
        for (++at; at < N && format[at] >= '0' && format[at] <= '9'; ++at)
            value = value * 10 + (format[at] - '0');
    };
    Conversion conversion;
    read_digits(conversion.width);
    if (at < N && format[at] == '.')
        read_digits(conversion.precision);
    return conversion;
}

// How many characters of the format come before its first conversion.
template <std::size_t N>
constexpr std::size_t text_before_conversion(const char (&format)[N])
{
    std::size_t at = 0;
    while (at < N && format[at] != '%')
        ++at;
    return at;
}

// Every average interval the lines show.
inline constexpr char kAverageFormat[] = "%7.2f";
inline constexpr int kAverageWidth = conversion_of(kAverageFormat, 0).width;
inline constexpr int kAverageDecimals = conversion_of(kAverageFormat, 0).precision;

// A list line: the hit number (-m), the interval, then the spins so far and the average (-i).
inline constexpr char kListHitNumberFormat[] = "%8lld ";
inline constexpr char kListIntervalFormat[] = "%5lld";
inline constexpr char kListRunningFormat[] = " %10lld %7.2f";
inline constexpr int kHitNumberWidth = conversion_of(kListHitNumberFormat, 0).width;
inline constexpr int kIntervalWidth = conversion_of(kListIntervalFormat, 0).width;
inline constexpr int kRunningSpinsWidth = conversion_of(kListRunningFormat, 0).width;
static_assert(conversion_of(kListRunningFormat, 1).width == kAverageWidth);

// The table: a header of two lines, then rows of ten cells as wide as a list line's interval,
// each full row closed by a tail with the hits, spins and average; every line is 79 columns, to
// fit an 80-column screen.
inline constexpr int kCellsPerRow = 10;
inline constexpr char kTableColumnNumberFormat[] = "%5d";
inline constexpr shift_jis::Utf8Text kTableHeadings{"  大当り数   試行回数 平均ﾊﾏﾘ"};
inline constexpr char kTableCellRule[] = "----+";
inline constexpr char kTableTailRule[] = " :=======+==========+=======+";
inline constexpr char kRowTailFormat[] = " :%8lld %10lld %7.2f\n";
inline constexpr char kBlankCell[] = "     ";
inline constexpr std::string_view kRowTailStart{kRowTailFormat,
                                                text_before_conversion(kRowTailFormat)};
inline constexpr int kCellWidth = conversion_of(kTableColumnNumberFormat, 0).width;
inline constexpr int kRowTailHitsWidth = conversion_of(kRowTailFormat, 0).width;
inline constexpr int kRowTailSpinsWidth = conversion_of(kRowTailFormat, 1).width;
static_assert(conversion_of(kRowTailFormat, 2).width == kAverageWidth);
static_assert(sizeof kBlankCell - 1 == kCellWidth && sizeof kTableCellRule - 1 == kCellWidth);

// The header's first line without its headings, "    1    2 ...   10", and its second, the rule.
std::string table_column_numbers();
std::string table_rule();

// The brief layout: a line at every thousandth hit.
inline constexpr long long kHitsPerBriefLine = 1000;
inline constexpr char kBriefLineFormat[] = "%10lld / %10lld = 1 / %7.2f\n";
inline constexpr int kBriefCountWidth = conversion_of(kBriefLineFormat, 0).width;
static_assert(conversion_of(kBriefLineFormat, 1).width == kRunningSpinsWidth);
static_assert(conversion_of(kBriefLineFormat, 2).width == kAverageWidth);

// The totals summary after a blank line: each label, then its count in "%lld" or the average,
// which a run without a hit shows as "---" in the average's column.
inline constexpr shift_jis::Utf8Text kTotalsSpinsLabel{"　総回転数："};
inline constexpr shift_jis::Utf8Text kTotalsHitsLabel{"大当り回数："};
inline constexpr shift_jis::Utf8Text kTotalsAverageLabel{"平均はまり："};
inline constexpr shift_jis::Utf8Text kTotalsLongestLabel{"最大はまり："};
inline constexpr char kTotalsCountFormat[] = "%lld\n";
inline constexpr char kTotalsAverageFormat[] = "%7.2f\n";
inline constexpr char kTotalsNoAverageFormat[] = "%7s\n";
inline constexpr char kTotalsNoAverage[] = "---";
static_assert(conversion_of(kTotalsAverageFormat, 0).width == kAverageWidth);
static_assert(conversion_of(kTotalsNoAverageFormat, 0).width == kAverageWidth);
