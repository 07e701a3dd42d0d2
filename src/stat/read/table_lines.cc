#include "stat/read/parsers.h"

#include <array>
#include <cstddef>
#include <string>

#include "common/results_layout.h"
#include "stat/read/fields.h"

namespace {

constexpr std::size_t kRowTailFields = 3;

// The header's first line, in either encoding.
Parsed parse_headings(std::string_view line)
{
    static const std::string kHeaderNumbers = table_column_numbers();
    if (line.substr(0, kHeaderNumbers.size()) != kHeaderNumbers)
        return std::nullopt;
    std::string_view headings = line.substr(kHeaderNumbers.size());
    if (headings == kTableHeadingsLabel.cp932)
        return TableHeadings{LabelEncoding::cp932};
    if (headings == kTableHeadingsLabel.utf8)
        return TableHeadings{LabelEncoding::utf8};
    return std::nullopt;
}

bool is_rule(std::string_view line)
{
    static const std::string kHeaderRule = table_rule();
    return line == kHeaderRule;
}

// Ten five-column cells, each interval right-aligned in its cell. A cell wider than five columns
// (an interval of 100000 spins or more) leaves no space before it, so it runs into the digits of
// the cell before: after a space the digits that fill that cell are its own, the rest is one
// wide cell. A padded last row ends in blank cells.
bool add_cell(CountReader& counts, TableRow& row, std::string_view digits)
{
    if (row.cells == kCellsPerRow || digits.size() < 1)
        return false;
    bool read = counts.read(digits, row.intervals[static_cast<std::size_t>(row.cells)]);
    ++row.cells;
    return read;
}

bool read_cells(CountReader& counts, std::string_view cells, TableRow& row)
{
    std::size_t position = 0;
    std::size_t width = static_cast<std::size_t>(kCellWidth);
    while (position < cells.size()) {
        std::size_t digits_start = cells.find_first_not_of(' ', position);
        std::size_t spaces = (digits_start == std::string_view::npos ? cells.size() : digits_start) -
                             position;
        if (digits_start == std::string_view::npos) {
            int blank = static_cast<int>(spaces / width);
            row.padded = blank > 0;
            return spaces % width == 0 && row.cells + blank == kCellsPerRow;
        }
        std::size_t digits_end = cells.find(' ', digits_start);
        if (digits_end == std::string_view::npos)
            digits_end = cells.size();
        std::string_view digits = cells.substr(digits_start, digits_end - digits_start);
        // Only the row's first cell can be wide without a space before it.
        std::size_t own = spaces == 0 ? digits.size() : width - spaces;
        if (spaces >= width || own > digits.size() || !add_cell(counts, row, digits.substr(0, own)))
            return false;
        std::string_view wide = digits.substr(own);
        if (!wide.empty() && (wide.size() < width || !add_cell(counts, row, wide)))
            return false;
        position = digits_end;
    }
    return row.cells == kCellsPerRow;
}

// The cells, then kRowTailFormat with the hits, spins and average.
LineRecord parse_row(std::string_view line, std::size_t tail_start)
{
    TableRow row;
    CountReader counts;
    std::array<Field, kRowTailFields> tail;
    std::size_t count;
    bool read = read_cells(counts, line.substr(0, tail_start), row) && row.cells > 0 &&
                split_fields(line.substr(tail_start + kRowTailStart.size()), tail, count) &&
                count == kRowTailFields &&
                counts.read(tail[0], kRowTailHitsWidth, true, row.hits) &&
                counts.read(tail[1], kRowTailSpinsWidth, false, row.spins) &&
                read_average(tail[2], false);
    if (read)
        row.average = tail[2].text;
    return record_or_problem(read, row, counts);
}

}  // namespace

Parsed parse_table_line(std::string_view line)
{
    if (Parsed headings = parse_headings(line))
        return headings;
    if (is_rule(line))
        return TableRule{};
    std::size_t tail_start = line.find(kRowTailStart);
    if (tail_start == std::string_view::npos)
        return std::nullopt;
    return parse_row(line, tail_start);
}
