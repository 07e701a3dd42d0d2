#include "stat/read/table_lines.h"

#include <array>
#include <string>

#include "common/results_layout.h"
#include "stat/check/average_check.h"
#include "stat/read/fields.h"

namespace {

constexpr std::size_t kRowTailFields = 3;

constexpr Label kHeaderHeadings = label<kTableHeadings>();
const char* const kHeaderNotAtStart = encoded<"表の見出しがファイルの先頭にありません">;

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
    bool valid = read_number(check, digits, row.intervals[static_cast<std::size_t>(row.count)]);
    ++row.count;
    return valid;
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

}  // namespace

bool is_header_headings(std::string_view line, LabelEncoding& encoding)
{
    static const std::string kHeaderNumbers = table_column_numbers();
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

bool is_header_rule(std::string_view line)
{
    static const std::string kHeaderRule = table_rule();
    return line == kHeaderRule;
}

std::size_t find_row_tail(std::string_view line)
{
    return line.find(kRowTailStart);
}

// The cells, then kRowTailFormat with the hits, spins and average at the row's last hit,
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
    Layout& layout = check.contents.layout;
    if (layout == Layout::none || (layout == Layout::table && !check.header_complete)) {
        report_problem(check, "%s", encoded<"表の見出しのない表の行です">);
        layout = Layout::table;
        check.header_complete = true;
    }
    if (!note_layout(check, Layout::table))
        return;
    if (check.padded_row_seen) {
        report_problem(check, "%s", encoded<"空欄で終わる最後の行の後に表の行があります">);
        return;
    }
    bool padded = row.blank > 0;
    check.padded_row_seen = padded;
    for (int cell = 0; cell < row.count; ++cell)
        count_interval(check, row.intervals[static_cast<std::size_t>(cell)]);
    check_hit_number(check, hits);
    check_running_spins(check, spins, padded);
    if (padded) {
        check.contents.final_spins = spins;
        if (check.follower != nullptr)
            check.follower->follow_run_end(spins);
    }
    check_average(check, tail[2].text, spins, hits, false);
}

void check_table_header(LogCheck& check, LabelEncoding encoding)
{
    note_encoding(check, encoding);
    if (check.line_number != 1) {
        report_problem(check, "%s", kHeaderNotAtStart);
        return;
    }
    note_layout(check, Layout::table);
}

void check_header_rule(LogCheck& check)
{
    if (check.line_number != 2 || check.contents.layout != Layout::table) {
        report_problem(check, "%s", kHeaderNotAtStart);
        return;
    }
    check.header_complete = true;
}
