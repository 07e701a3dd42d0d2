/*
 * Splits a line into fields, picks the layout by their number and checks them in order, next
 * stepping over the columns that layout has.
 */
#include "stat/read/list_line.h"

#include <array>

#include "stat/read/parsers.h"

Parsed parse_list_line(std::string_view line)
{
    ListLine list;
    std::array<Field, kMostListFields> fields;
    std::size_t count;
    // More than four fields fail here, so count is 1 to 4 for list_layout.
    if (!split_fields(line, fields, count))
        return std::nullopt;
    list.layout = list_layout(count);
    CountReader counts;
    std::size_t next = 0;
    bool read = true;
    if (has_hit_number(list.layout))
        read = counts.read(fields[next++], kHitNumberWidth, true, list.hits);
    read = read && counts.read(fields[next], kIntervalWidth, next == 0, list.interval);
    ++next;
    if (has_running(list.layout)) {
        read = read && counts.read(fields[next++], kRunningSpinsWidth, false, list.spins) &&
               read_average(fields[next], false);
        // After a failed check next may still be at the spins, but list is then dropped.
        list.average = fields[next].text;
    }
    if (read)
        return list;
    if (!counts.too_large.empty())
        return number_too_large(counts.too_large);
    return std::nullopt;
}
