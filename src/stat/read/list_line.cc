#include "stat/read/list_line.h"

#include <array>
#include <cstddef>

#include "common/results_layout.h"
#include "stat/check/average_check.h"
#include "stat/read/fields.h"

namespace {

constexpr std::size_t kMostListFields = 4;

Layout list_layout(std::size_t fields)
{
    constexpr Layout kByFieldCount[] = {Layout::none, Layout::list, Layout::list_hits,
                                        Layout::list_running, Layout::list_hits_running};
    return kByFieldCount[fields];
}

// "%8lld " for the hit number (-m), "%5lld" for the interval, " %10lld %7.2f" for the running
// spins and average (-i): their number tells which field is the interval.
struct ListLine {
    std::size_t fields = 0;
    Count hits = 0;
    Count interval = 0;
    Count spins = 0;
    std::string_view average;
    Count average_hundredths = -1;  // when the line was read in its columns
};

bool has_hit_number(const ListLine& read)
{
    return read.fields == 2 || read.fields == 4;
}

bool has_running(const ListLine& read)
{
    return read.fields >= 3;
}

// A line whose numbers all fit their columns holds each at a fixed place, and its length tells
// its fields. Reading them there is a fraction of the work of splitting the line, and nearly
// every line of a long log is such a line; any other goes the general way, which reads such a
// line alike.
constexpr std::size_t kListLineLengths[] = {
    0,
    kIntervalWidth,
    kHitNumberWidth + 1 + kIntervalWidth,
    kIntervalWidth + 1 + kRunningSpinsWidth + 1 + kAverageWidth,
    kHitNumberWidth + 1 + kIntervalWidth + 1 + kRunningSpinsWidth + 1 + kAverageWidth,
};

bool read_list_columns(std::string_view line, ListLine& read)
{
    std::size_t fields = 1;
    while (fields <= kMostListFields && kListLineLengths[fields] != line.size())
        ++fields;
    if (fields > kMostListFields)
        return false;
    read.fields = fields;
    const char* next = line.data();
    if (has_hit_number(read) &&
        !(read_column(next, kHitNumberWidth, read.hits) && read_separator(next)))
        return false;
    if (!read_column(next, kIntervalWidth, read.interval))
        return false;
    return !has_running(read) || (read_separator(next) &&
                                  read_column(next, kRunningSpinsWidth, read.spins) &&
                                  read_separator(next) &&
                                  read_average_column(next, read.average, read.average_hundredths));
}

// The general way: fields at runs of spaces, each checked for its alignment. False for a line
// that is no list line; a number too large for 64 bits is reported.
bool read_list_fields(LogCheck& check, std::string_view line, ListLine& read)
{
    read = ListLine{};
    std::array<Field, kMostListFields> fields;
    if (!split_fields(line, fields, read.fields))
        return false;
    std::size_t next = 0;
    bool valid = true;
    if (has_hit_number(read))
        valid = read_count(check, fields[next++], kHitNumberWidth, true, read.hits);
    valid = valid && read_count(check, fields[next], kIntervalWidth, next == 0, read.interval);
    ++next;
    if (has_running(read)) {
        valid = valid && read_count(check, fields[next++], kRunningSpinsWidth, false, read.spins) &&
                read_average(fields[next], false);
        read.average = fields[next].text;
    }
    return valid;
}

}  // namespace

bool check_list_line(LogCheck& check, std::string_view line)
{
    ListLine read;
    if (!read_list_columns(line, read) && !read_list_fields(check, line, read))
        return check.problems != check.problems_before_line;
    if (!note_layout(check, list_layout(read.fields)))
        return true;
    count_interval(check, read.interval);
    Count hits = read.hits;
    if (has_hit_number(read))
        check_hit_number(check, hits);
    else
        hits = check.contents.intervals + check.hits_offset;
    if (has_running(read)) {
        check_running_spins(check, read.spins, false);
        if (!average_plainly_right(read.average_hundredths, read.spins, hits))
            check_average(check, read.average, read.spins, hits, false);
    }
    return true;
}
