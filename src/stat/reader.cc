#include "stat/reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "common/results_layout.h"
#include "common/results_line.h"
#include "common/text_encoding.h"

namespace {

// The fields of each kind of line; their columns are those of common/results_layout.h.
constexpr std::size_t kMostListFields = 4;
constexpr std::size_t kBriefFields = 7;
constexpr std::size_t kRowTailFields = 3;

constexpr std::string_view kHeaderNumbers = "    1    2    3    4    5    6    7    8    9   10";
constexpr std::string_view kHeaderRule =
    "----+----+----+----+----+----+----+----+----+----+ :=======+==========+=======+";
constexpr std::string_view kRowTailStart = " :";
constexpr std::string_view kNoAverage = "    ---";

// A text of the programs in both of the encodings they are built with.
struct Label {
    std::string_view cp932;
    std::string_view utf8;
};

template <shift_jis::Utf8Text text>
constexpr Label label()
{
    return {cp932<text>, utf8<text>};
}

constexpr Label kHeaderHeadings = label<"  大当り数   試行回数 平均ﾊﾏﾘ">();
constexpr Label kSummarySpins = label<"　総回転数：">();
constexpr Label kSummaryHits = label<"大当り回数：">();
constexpr Label kSummaryAverage = label<"平均はまり：">();
constexpr Label kSummaryLongest = label<"最大はまり：">();

const char* layout_name(Layout layout)
{
    switch (layout) {
    case Layout::list:
        return "list lines";
    case Layout::list_hits:
        return "list lines with -m";
    case Layout::list_running:
        return "list lines with -i";
    case Layout::list_hits_running:
        return "list lines with -m -i";
    case Layout::table:
        return "a table";
    case Layout::brief:
        return "brief lines";
    default:
        return "nothing";
    }
}

const char* encoding_name(LabelEncoding encoding)
{
    return encoding == LabelEncoding::cp932 ? "code page 932" : "UTF-8";
}

__attribute__((format(printf, 2, 3))) void report_problem(LogCheck& check, const char* format,
                                                          ...)
{
    if (check.ignoring_rest)
        return;
    std::fprintf(check.messages, "drawstat: %s:%lld: ", check.name.c_str(), check.line_number);
    va_list values;
    va_start(values, format);
    std::vfprintf(check.messages, format, values);
    va_end(values);
    std::fputc('\n', check.messages);
    if (++check.problems == kMostProblemsPerFile) {
        std::fprintf(check.messages, "drawstat: %s: too many problems; the rest is not checked\n",
                     check.name.c_str());
        check.ignoring_rest = true;
    }
}

// Unless a problem of the line, such as a number too large, has been reported already.
void report_foreign_line(LogCheck& check)
{
    if (check.problems == check.problems_before_line)
        report_problem(check, "not a line of drawone or drawtwo results");
}

// Numbers.

enum class Number { valid, malformed, too_large };

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A count as the programs print it: decimal digits, no sign, no leading zero.
Number parse_count(std::string_view text, Count& value)
{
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
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c - '0', &value))
            return Number::too_large;
    }
    return Number::valid;
}

// Digits, a point and two decimals. Its value is only ever compared as text.
bool looks_like_average(std::string_view text)
{
    constexpr std::size_t kPointAndDecimals = 3;
    if (text.size() <= kPointAndDecimals)
        return false;
    std::size_t point = text.size() - kPointAndDecimals;
    Count whole;
    return parse_count(text.substr(0, point), whole) == Number::valid && text[point] == '.' &&
           is_digit(text[point + 1]) && is_digit(text[point + 2]);
}

// The average as the programs print it for so many spins and hits, without its padding.
std::string_view expected_average(ResultsLine& line, Count spins, Count hits, bool single)
{
    RunCounters counters;
    counters.spins = spins;
    counters.hits = hits;
    double average = average_interval(counters);
    if (single)
        average = static_cast<float>(average);
    put_average(line, average);
    std::string_view text(line.text, line.length);
    return text.substr(text.find_first_not_of(' '));
}

// Fields: the numbers of a line with the spaces before each.

struct Field {
    std::string_view text;
    std::size_t spaces_before;
};

// Splits at runs of spaces into at most N fields; false for more, for nothing, or for spaces at
// the end.
template <std::size_t N>
bool split_fields(std::string_view line, std::array<Field, N>& fields, std::size_t& count)
{
    // Plain loops: the lines are short, and this is where the time of a long log goes.
    count = 0;
    const char* next = line.data();
    const char* end = next + line.size();
    while (next != end) {
        const char* spaces = next;
        while (next != end && *next == ' ')
            ++next;
        if (next == end || count == N)
            return false;
        const char* text = next;
        while (next != end && *next != ' ')
            ++next;
        fields[count++] = {std::string_view(text, static_cast<std::size_t>(next - text)),
                           static_cast<std::size_t>(text - spaces)};
    }
    return count > 0;
}

// Right-aligned in `width` columns: as many spaces as the number leaves free, and one more to
// separate it from the field before.
bool aligned(const Field& field, int width, bool first)
{
    std::size_t columns = static_cast<std::size_t>(width);
    std::size_t padding = field.text.size() < columns ? columns - field.text.size() : 0;
    return field.spaces_before == padding + (first ? 0 : 1);
}

// Reads a count from an aligned field; a problem is reported for a number that does not fit.
bool read_count(LogCheck& check, const Field& field, int width, bool first, Count& value)
{
    if (!aligned(field, width, first))
        return false;
    Number number = parse_count(field.text, value);
    if (number == Number::too_large)
        report_problem(check, "%.*s does not fit in 64 bits", static_cast<int>(field.text.size()),
                       field.text.data());
    return number == Number::valid;
}

bool read_average(const Field& field, bool first)
{
    return aligned(field, kAverageWidth, first) && looks_like_average(field.text);
}

// What the checker learns from a line, in the order the checks need it.

bool note_layout(LogCheck& check, Layout layout)
{
    if (check.layout == Layout::none)
        check.layout = layout;
    if (check.layout == layout)
        return true;
    report_problem(check, "%s after %s", layout_name(layout), layout_name(check.layout));
    return false;
}

void note_encoding(LogCheck& check, LabelEncoding encoding)
{
    if (check.encoding == LabelEncoding::unknown)
        check.encoding = encoding;
    else if (check.encoding != encoding)
        report_problem(check, "text in %s after text in %s", encoding_name(encoding),
                       encoding_name(check.encoding));
}

// The rest of `line` after `label` in either encoding, or false.
bool strip_label(LogCheck& check, std::string_view& line, const Label& label)
{
    for (LabelEncoding encoding : {LabelEncoding::cp932, LabelEncoding::utf8}) {
        std::string_view text = encoding == LabelEncoding::cp932 ? label.cp932 : label.utf8;
        if (line.substr(0, text.size()) == text) {
            note_encoding(check, encoding);
            line.remove_prefix(text.size());
            return true;
        }
    }
    return false;
}

// Replay.

// The replay speaks only while the lines agree among themselves: a file refused for them needs
// no second word.
bool replay_active(const LogCheck& check)
{
    return check.replaying && !check.replay_failed && check.problems == 0;
}

void refuse_by_replay(LogCheck& check)
{
    check.replay_failed = true;
    report_problem(check, "%s",
                   encoded<"drawoneにもdrawtwoにもここまでを書く種がありません"
                           "（別の版の記録なら--no-replay）">);
}

void replay_interval(LogCheck& check, Count interval)
{
    if (replay_active(check) && !follow_interval(check.search, interval))
        refuse_by_replay(check);
}

void replay_run_end(LogCheck& check, Count spins)
{
    if (replay_active(check) && !follow_run_end(check.search, spins))
        refuse_by_replay(check);
}

void count_interval(LogCheck& check, Count interval);

// A brief file's intervals are its run's, replayed up to `hits`, once the file names one run.
void supply_brief_intervals(LogCheck& check, Count hits)
{
    if (check.search.runs.size() != 1 || runs_left(check.search) != 1)
        return;
    Replay run = start_replay(check.search.runs.front().program, check.search.runs.front().seed);
    bool replaying = check.replaying;
    check.replaying = false;
    while (run.hits_taken < hits)
        count_interval(check, take_interval(run));
    check.replaying = replaying;
    check.intervals_replayed = true;
}

// A brief file that several runs fit has no intervals of its own to give.
void supply_brief_intervals_of_one_run(LogCheck& check, Count hits)
{
    if (runs_left(check.search) > 1 && hits > 0)
        report_problem(check, encoded<"簡略表示が%lld通りの種に合い、はまりを決められません">,
                       runs_left(check.search));
    else
        supply_brief_intervals(check, hits);
}

void replay_brief_totals(LogCheck& check, Count longest)
{
    if (!replay_active(check))
        return;
    switch (follow_brief_totals(check.search, check.summary_spins, check.summary_hits, longest)) {
    case TotalsFit::fits:
        supply_brief_intervals_of_one_run(check, check.summary_hits);
        break;
    case TotalsFit::no_run:
        refuse_by_replay(check);
        break;
    case TotalsFit::too_costly:
        report_problem(check, "%s",
                       encoded<"大当り1000回未満の長い簡略表示は種を探せません"
                               "（-bなしで記録してください）">);
        break;
    }
}

void count_interval(LogCheck& check, Count interval)
{
    if (interval == 0) {
        report_problem(check, "an interval of 0 spins");
        return;
    }
    if (!add_interval(*check.pooled, interval)) {
        report_problem(check, "the intervals read hold more than 2^63 - 1 spins");
        return;
    }
    ++check.intervals;
    check.spins += interval;
    if (interval > check.longest)
        check.longest = interval;
    replay_interval(check, interval);
}

void check_hit_number(LogCheck& check, Count hits)
{
    Count expected = check.intervals + check.hits_offset;
    if (hits == expected)
        return;
    report_problem(check, "hit number %lld where %lld was expected", hits, expected);
    check.hits_offset = hits - check.intervals;
}

// Running spins are the intervals so far added up, at the hit that wrote them; at the end of a
// run (a padded last row) they also hold the spins after the last hit.
void check_running_spins(LogCheck& check, Count spins, bool at_run_end)
{
    Count expected = check.spins + check.spins_offset;
    if (spins == expected || (at_run_end && spins > expected))
        return;
    report_problem(check, "running spins %lld where the intervals so far hold %lld", spins,
                   expected);
    check.spins_offset = spins - check.spins;
}

// The hundredths of an average as printed: digits, a point and two decimals.
Count hundredths_of(std::string_view average)
{
    Count hundredths = 0;
    for (char c : average)
        if (c != '.')
            hundredths = hundredths * 10 + (c - '0');
    return hundredths;
}

// Most averages can be settled from the counts, as the writer settles them, without formatting
// one; an exact tie or a large count is left to the writer's own formatting. A printed average of
// more than kLongestQuickAverage characters is too long to be read as hundredths.
constexpr std::size_t kLongestQuickAverage = 15;

bool average_plainly_right(Count hundredths, Count spins, Count hits)
{
    Count expected;
    return quick_average_hundredths(spins, hits, expected) && expected == hundredths;
}

void check_average(LogCheck& check, std::string_view average, Count spins, Count hits,
                   bool single)
{
    // Without a hit there is no average to compare with; the hit number has been reported.
    if (hits <= 0)
        return;
    if (!single && average.size() <= kLongestQuickAverage &&
        average_plainly_right(hundredths_of(average), spins, hits))
        return;
    ResultsLine line;
    std::string_view expected = expected_average(line, spins, hits, single);
    if (average != expected)
        report_problem(check, "average %.*s where %lld spins / %lld hits give %.*s",
                       static_cast<int>(average.size()), average.data(), spins, hits,
                       static_cast<int>(expected.size()), expected.data());
}

// The layouts.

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

// Digits up to `end`, which no column makes too many for 64 bits.
bool read_digits(const char*& next, const char* end, Count& value)
{
    value = 0;
    for (; next != end; ++next) {
        unsigned digit = static_cast<unsigned char>(*next) - unsigned{'0'};
        if (digit > 9)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

const char* skip_spaces(const char* next, const char* end)
{
    while (next != end && *next == ' ')
        ++next;
    return next;
}

// Spaces, then digits to `end`, without a leading zero.
bool read_aligned_digits(const char*& next, const char* end, Count& value)
{
    next = skip_spaces(next, end);
    if (next == end || (*next == '0' && next + 1 != end))
        return false;
    return read_digits(next, end, value);
}

bool read_column(const char*& next, int width, Count& value)
{
    return read_aligned_digits(next, next + width, value);
}

bool read_separator(const char*& next)
{
    return *next++ == ' ';
}

// Spaces, the whole part without a leading zero, a point and two decimals.
bool read_average_column(const char*& next, std::string_view& average, Count& hundredths)
{
    constexpr int kPointAndDecimals = 3;
    const char* end = next + kAverageWidth;
    const char* point = end - kPointAndDecimals;
    next = skip_spaces(next, point);
    average = std::string_view(next, static_cast<std::size_t>(end - next));
    Count whole;
    Count decimals;
    if (!(read_aligned_digits(next, point, whole) && *next++ == '.' &&
          read_digits(next, end, decimals)))
        return false;
    constexpr Count kHundredths = 100;
    hundredths = whole * kHundredths + decimals;
    return true;
}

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

// False, with nothing reported, for a line of another kind.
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
        hits = check.intervals + check.hits_offset;
    if (has_running(read)) {
        check_running_spins(check, read.spins, false);
        if (!average_plainly_right(read.average_hundredths, read.spins, hits))
            check_average(check, read.average, read.spins, hits, false);
    }
    return true;
}

// Ten five-column cells, each interval right-aligned in its cell. A cell wider than five columns
// (an interval of 100000 spins or more) leaves no space before it, so it runs into the digits of
// the cell before: after a space the digits that fill that cell are its own, the rest is one
// wide cell. A padded last row ends in blank cells.
struct RowCells {
    std::array<Count, kCellsPerRow> intervals;
    int count = 0;
    int blank = 0;
};

bool add_cell(LogCheck& check, RowCells& row, std::string_view digits)
{
    if (row.count == kCellsPerRow || digits.size() < 1)
        return false;
    Number number = parse_count(digits, row.intervals[static_cast<std::size_t>(row.count)]);
    if (number == Number::too_large)
        report_problem(check, "%.*s does not fit in 64 bits", static_cast<int>(digits.size()),
                       digits.data());
    ++row.count;
    return number == Number::valid;
}

bool read_cells(LogCheck& check, std::string_view cells, RowCells& row)
{
    std::size_t position = 0;
    std::size_t width = static_cast<std::size_t>(kCellWidth);
    while (position < cells.size()) {
        std::size_t digits_start = cells.find_first_not_of(' ', position);
        std::size_t spaces = (digits_start == std::string_view::npos ? cells.size() : digits_start) -
                             position;
        if (digits_start == std::string_view::npos) {
            row.blank = static_cast<int>(spaces / width);
            return spaces % width == 0 && row.count + row.blank == kCellsPerRow;
        }
        std::size_t digits_end = cells.find(' ', digits_start);
        if (digits_end == std::string_view::npos)
            digits_end = cells.size();
        std::string_view digits = cells.substr(digits_start, digits_end - digits_start);
        // Only the row's first cell can be wide without a space before it.
        std::size_t own = spaces == 0 ? digits.size() : width - spaces;
        if (spaces >= width || own > digits.size() || !add_cell(check, row, digits.substr(0, own)))
            return false;
        std::string_view wide = digits.substr(own);
        if (!wide.empty() && (wide.size() < width || !add_cell(check, row, wide)))
            return false;
        position = digits_end;
    }
    return row.count == kCellsPerRow;
}

// The cells, then " :%8lld %10lld %7.2f" with the hits, spins and average at the row's last hit,
// or at the end of the run for a padded last row.
void check_table_row(LogCheck& check, std::string_view line, std::size_t tail_start)
{
    RowCells row;
    std::array<Field, kRowTailFields> tail;
    std::size_t count;
    Count hits = 0;
    Count spins = 0;
    bool valid = read_cells(check, line.substr(0, tail_start), row) && row.count > 0 &&
                 split_fields(line.substr(tail_start + kRowTailStart.size()), tail, count) &&
                 count == kRowTailFields &&
                 read_count(check, tail[0], kRowTailHitsWidth, true, hits) &&
                 read_count(check, tail[1], kRowTailSpinsWidth, false, spins) &&
                 read_average(tail[2], false);
    if (!valid) {
        report_foreign_line(check);
        return;
    }
    // Said once; the rows are still checked among themselves.
    if (check.layout == Layout::none || (check.layout == Layout::table && !check.header_complete)) {
        report_problem(check, "a table row without the table header");
        check.layout = Layout::table;
        check.header_complete = true;
    }
    if (!note_layout(check, Layout::table))
        return;
    if (check.padded_row_seen) {
        report_problem(check, "a table row after the padded last row");
        return;
    }
    bool padded = row.blank > 0;
    check.padded_row_seen = padded;
    for (int cell = 0; cell < row.count; ++cell)
        count_interval(check, row.intervals[static_cast<std::size_t>(cell)]);
    check_hit_number(check, hits);
    check_running_spins(check, spins, padded);
    if (padded) {
        check.final_spins = spins;
        replay_run_end(check, spins);
    }
    check_average(check, tail[2].text, spins, hits, false);
}

void check_table_header(LogCheck& check, LabelEncoding encoding)
{
    note_encoding(check, encoding);
    if (check.line_number != 1) {
        report_problem(check, "the table header is not at the start of the file");
        return;
    }
    note_layout(check, Layout::table);
}

void check_header_rule(LogCheck& check)
{
    if (check.line_number != 2 || check.layout != Layout::table) {
        report_problem(check, "the table header is not at the start of the file");
        return;
    }
    check.header_complete = true;
}

// "%10lld / %10lld = 1 / %7.2f" at every thousandth hit. The lines hold no interval, so a file of
// them is refused as a whole; they are still read, so that only the first says so.
void check_brief_line(LogCheck& check, std::string_view line)
{
    std::array<Field, kBriefFields> fields;
    std::size_t count;
    Count hits;
    Count spins;
    bool valid = split_fields(line, fields, count) && count == kBriefFields &&
                 read_count(check, fields[0], kBriefCountWidth, true, hits) &&
                 fields[1].text == "/" && read_count(check, fields[2], kRunningSpinsWidth, false, spins) &&
                 fields[3].text == "=" && fields[4].text == "1" && fields[5].text == "/" &&
                 read_average(fields[6], false);
    if (!valid) {
        report_foreign_line(check);
        return;
    }
    bool first = check.layout == Layout::none;
    if (!note_layout(check, Layout::brief))
        return;
    if (!check.replaying) {
        if (first)
            report_problem(check, "no intervals: run without -b");
        return;
    }
    if (replay_active(check) && !follow_brief_line(check.search, hits, spins))
        refuse_by_replay(check);
    check.brief_hits = hits;
}

// The summary that closes a run: a blank line, then the spins, the hits, the average at single
// precision ("    ---" without a hit) and the longest interval. Its spins include those after
// the last hit, so they may only be more than the intervals hold.
void check_summary_spins(LogCheck& check, Count spins)
{
    check.summary_spins = spins;
    if (check.final_spins >= 0 && spins != check.final_spins)
        report_problem(check, "the totals give %lld spins, the last row %lld", spins,
                       check.final_spins);
    else if (spins < check.spins)
        report_problem(check, "the totals give %lld spins, fewer than the %lld of the intervals",
                       spins, check.spins);
    else if (check.layout != Layout::brief && check.final_spins < 0)
        replay_run_end(check, spins);
}

void check_summary_hits(LogCheck& check, Count hits)
{
    check.summary_hits = hits;
    if (check.layout == Layout::brief)
        return;
    if (check.intervals == 0 && hits > 0 && !check.replaying)
        report_problem(check, "no intervals: run without -b");
    else if (hits != check.intervals)
        report_problem(check, "the totals give %lld hits, the file holds %lld intervals", hits,
                       check.intervals);
}

void check_summary_longest(LogCheck& check, Count longest)
{
    // Without intervals there is nothing to compare with, which the hits have reported.
    if (check.layout == Layout::brief || (check.layout == Layout::none && check.replaying)) {
        replay_brief_totals(check, longest);
        return;
    }
    bool without_intervals = check.intervals == 0 && check.summary_hits > 0;
    if (check.layout != Layout::brief && !without_intervals && longest != check.longest)
        report_problem(check, "the totals give a longest interval of %lld, the longest read is %lld",
                       longest, check.longest);
}

bool read_summary_count(LogCheck& check, std::string_view text, Count& value)
{
    Number number = parse_count(text, value);
    if (number == Number::too_large)
        report_problem(check, "%.*s does not fit in 64 bits", static_cast<int>(text.size()),
                       text.data());
    return number == Number::valid;
}

void check_summary_average(LogCheck& check, std::string_view text)
{
    std::array<Field, 1> field;
    std::size_t count;
    bool valid = check.summary_hits == 0
                     ? text == kNoAverage
                     : split_fields(text, field, count) && read_average(field[0], true);
    if (!valid)
        report_problem(check, "not the totals' average");
    else if (check.summary_hits != 0)
        check_average(check, field[0].text, check.summary_spins, check.summary_hits, true);
}

struct SummaryLine {
    Label label;
    const char* name;
};

// The lines after the blank one, in the order of the stages.
constexpr SummaryLine kSummaryLines[] = {
    {kSummarySpins, "the totals' spins"},
    {kSummaryHits, "the totals' hits"},
    {kSummaryAverage, "the totals' average"},
    {kSummaryLongest, "the totals' longest interval"},
};

void check_summary_line(LogCheck& check, std::string_view line)
{
    Stage stage = check.stage;
    const SummaryLine& expected =
        kSummaryLines[static_cast<int>(stage) - static_cast<int>(Stage::summary_spins)];
    check.stage = static_cast<Stage>(static_cast<int>(stage) + 1);
    Count value;
    if (!strip_label(check, line, expected.label) ||
        (stage != Stage::summary_average && !read_summary_count(check, line, value))) {
        if (check.problems == check.problems_before_line)
            report_problem(check, "not %s", expected.name);
        check.stage = Stage::done;
        return;
    }
    switch (stage) {
    case Stage::summary_spins:
        check_summary_spins(check, value);
        break;
    case Stage::summary_hits:
        check_summary_hits(check, value);
        break;
    case Stage::summary_average:
        check_summary_average(check, line);
        break;
    default:
        check_summary_longest(check, value);
        break;
    }
}

bool is_header_headings(std::string_view line, LabelEncoding& encoding)
{
    if (line.substr(0, kHeaderNumbers.size()) != kHeaderNumbers)
        return false;
    std::string_view headings = line.substr(kHeaderNumbers.size());
    if (headings == kHeaderHeadings.cp932)
        encoding = LabelEncoding::cp932;
    else if (headings == kHeaderHeadings.utf8)
        encoding = LabelEncoding::utf8;
    else
        return false;
    return true;
}

void check_line(LogCheck& check, std::string_view line)
{
    ++check.line_number;
    if (check.ignoring_rest)
        return;
    check.problems_before_line = check.problems;
    if (line.size() > kLongestLine) {
        report_problem(check, "a line too long to be results");
        return;
    }
    // A log that went through a DOS text stream ends its lines in a carriage return too.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (check.stage == Stage::done) {
        report_problem(check, "a line after the totals summary");
        check.ignoring_rest = true;
        return;
    }
    if (check.stage != Stage::body) {
        check_summary_line(check, line);
        return;
    }
    if (line.empty()) {
        check.stage = Stage::summary_spins;
        return;
    }
    // List lines first: a long log is nearly all list lines.
    if (check_list_line(check, line))
        return;
    LabelEncoding encoding;
    if (is_header_headings(line, encoding)) {
        check_table_header(check, encoding);
        return;
    }
    if (line == kHeaderRule) {
        check_header_rule(check);
        return;
    }
    std::size_t tail_start = line.find(kRowTailStart);
    if (tail_start != std::string_view::npos)
        check_table_row(check, line, tail_start);
    else if (line.find('/') != std::string_view::npos)
        check_brief_line(check, line);
    else
        report_foreign_line(check);
}

void end_line(LogCheck& check)
{
    if (check.partial_too_long) {
        ++check.line_number;
        report_problem(check, "a line too long to be results");
    } else {
        check_line(check, check.partial);
    }
    check.partial.clear();
    check.partial_too_long = false;
}

// A line too long to be results is not kept, only marked.
void keep_partial(LogCheck& check, std::string_view bytes)
{
    if (check.partial_too_long)
        return;
    if (check.partial.size() + bytes.size() > kLongestLine) {
        check.partial_too_long = true;
        check.partial.clear();
        return;
    }
    check.partial.append(bytes);
}

void warn(LogCheck& check, const char* warning)
{
    std::fprintf(check.messages, "drawstat: %s:%lld: warning: %s\n", check.name.c_str(),
                 check.line_number, warning);
}

}  // namespace

LogCheck start_log_check(std::string name, std::FILE* messages, IntervalCounts& pooled,
                         bool replay)
{
    LogCheck check;
    check.replaying = replay;
    check.name = std::move(name);
    check.messages = messages;
    check.pooled = &pooled;
    return check;
}

void feed_log_check(LogCheck& check, std::string_view bytes)
{
    while (!bytes.empty()) {
        const void* found = std::memchr(bytes.data(), '\n', bytes.size());
        if (found == nullptr) {
            keep_partial(check, bytes);
            return;
        }
        std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        if (check.partial.empty() && !check.partial_too_long) {
            check_line(check, bytes.substr(0, length));
        } else {
            keep_partial(check, bytes.substr(0, length));
            end_line(check);
        }
        bytes.remove_prefix(length + 1);
    }
}

ReadResult finish_log_check(LogCheck& check)
{
    if (!check.partial.empty() || check.partial_too_long) {
        ++check.line_number;
        warn(check, "the last line has no line feed (a run cut off?) and is left out");
    } else if (check.stage != Stage::body && check.stage != Stage::done) {
        warn(check, "the totals summary ends early (a run cut off?)");
    }
    if (replay_active(check) && check.layout == Layout::brief && !check.intervals_replayed)
        supply_brief_intervals_of_one_run(check, check.brief_hits);
    return check.problems == 0 ? ReadResult::trusted : ReadResult::untrusted;
}

// The run's end: the totals' spins, or the padded last row's, or else its last hit.
Count run_end_spins(const LogCheck& check)
{
    if (check.stage == Stage::done || check.summary_spins > 0)
        return check.summary_spins;
    return check.final_spins >= 0 ? check.final_spins : check.spins;
}

void describe_run(LogCheck& check, FileRun& run)
{
    run.name = check.name;
    run.replayed = check.replaying && !check.replay_failed && check.problems == 0;
    if (!run.replayed)
        return;
    run.runs = runs_left(check.search);
    run.intervals_replayed = check.intervals_replayed;
    if (check.search.runs.size() != 1 || run.runs != 1)
        return;
    const Replay& replay = check.search.runs.front();
    run.program = replay.program;
    run.seed = replay.seed;
    run.outputs = outputs_of_run(replay, run_end_spins(check));
}

ReadResult read_log_file(const char* path, std::FILE* messages, IntervalCounts& pooled,
                         FileRun* run)
{
    bool standard_input = std::strcmp(path, "-") == 0;
    const char* name = standard_input ? kStandardInputName : path;
    int descriptor = standard_input ? STDIN_FILENO : open(path, O_RDONLY);
    if (descriptor < 0) {
        std::fprintf(messages, "drawstat: %s: %s\n", name, std::strerror(errno));
        return ReadResult::unreadable;
    }
    // Large reads keep the system calls few; the buffer is the only memory that grows with them.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::vector<char> buffer(kChunk);
    LogCheck check = start_log_check(name, messages, pooled, run != nullptr);
    ReadResult result = ReadResult::trusted;
    for (;;) {
        ssize_t got = read(descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::fprintf(messages, "drawstat: %s: %s\n", name, std::strerror(errno));
            result = ReadResult::unreadable;
            break;
        }
        if (got == 0)
            break;
        feed_log_check(check, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    if (!standard_input)
        close(descriptor);
    if (result == ReadResult::unreadable)
        return result;
    result = finish_log_check(check);
    if (run != nullptr)
        describe_run(check, *run);
    return result;
}
