#pragma once
#include <cstddef>
#include <string_view>

#include "common/results_layout.h"
#include "stat/read/fields.h"
#include "stat/read/records.h"

// List lines, in any of their four layouts: the hit number with -m, the interval, the running
// spins and average with -i. Their number of fields tells the layout. The general parser is
// parse_list_line (parsers.h); this is the quick way for nearly every line.

inline constexpr std::size_t kMostListFields = 4;

inline Layout list_layout(std::size_t fields)
{
    constexpr Layout kByFieldCount[] = {Layout::none, Layout::list, Layout::list_hits,
                                        Layout::list_running, Layout::list_hits_running};
    return kByFieldCount[fields];
}

// A line whose numbers all fit their columns holds each at a fixed place, and its length tells
// its fields. Reading them there is a fraction of the work of splitting the line, and nearly
// every line of a long log is such a line, so this is inline; false for any other line, which
// parse_list_line reads alike.
inline constexpr std::size_t kListLineLengths[] = {
    0,
    kIntervalWidth,
    kHitNumberWidth + 1 + kIntervalWidth,
    kIntervalWidth + 1 + kRunningSpinsWidth + 1 + kAverageWidth,
    kHitNumberWidth + 1 + kIntervalWidth + 1 + kRunningSpinsWidth + 1 + kAverageWidth,
};

inline bool read_list_columns(std::string_view line, ListLine& list)
{
    std::size_t fields = 1;
    while (fields <= kMostListFields && kListLineLengths[fields] != line.size())
        ++fields;
    if (fields > kMostListFields)
        return false;
    list.layout = list_layout(fields);
    const char* next = line.data();
    if (has_hit_number(list.layout) &&
        !(read_column(next, kHitNumberWidth, list.hits) && read_separator(next)))
        return false;
    if (!read_column(next, kIntervalWidth, list.interval))
        return false;
    return !has_running(list.layout) ||
           (read_separator(next) && read_column(next, kRunningSpinsWidth, list.spins) &&
            read_separator(next) && read_average_column(next, list.average, list.average_hundredths));
}
