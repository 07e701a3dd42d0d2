#include <algorithm>
#include <cstddef>
#include <string_view>

#include "common/palette.h"
#include "common/screen_texts.h"
#include "stat/read/fields.h"
#include "stat/read/label.h"
#include "stat/read/parsers.h"

namespace {

// What a "%s" of a screen text stands for: a colour's text, or nothing on a plain screen; the
// edition's label; or the log file's name, which can be anything.
enum class Value { colour, label, name };

struct ScreenText {
    Label format;
    int value_at = -1;  // the conversion, counted from 0, that is not a colour
    Value value = Value::colour;
    bool begins_run = false;
};

const ScreenText kScreenTexts[] = {
    {label<kBannerTitleFormat>(), 3, Value::label, true},
    {label<kBannerSocietyFormat>()},
    {label<kLogFileOpenedFormat>(), 2, Value::name},
    {label<kLogFileNotOpenedFormat>()},
    {label<kProgressLineFormat>()},
    {label<kCompletionFormat>()},
    {label<kInterruptedFormat>()},
    {label<kResultsNotWrittenFormat>()},
};

constexpr Label kEditionLabels[] = {label<kDrawOneLabel>(), label<kDrawTwoLabel>()};

// A count of "%Nlld": right-aligned in N columns, or wider without a space, no leading zero.
bool read_count(std::string_view& line, std::size_t width)
{
    std::size_t spaces = line.find_first_not_of(' ');
    if (spaces == std::string_view::npos)
        return false;
    std::size_t digits = 0;
    while (spaces + digits < line.size() && is_digit(line[spaces + digits]))
        ++digits;
    bool aligned = digits >= width ? spaces == 0 : spaces + digits == width;
    if (digits == 0 || !aligned || (line[spaces] == '0' && digits > 1))
        return false;
    line.remove_prefix(spaces + digits);
    return true;
}

// A count's width, "%8lld" giving 8, with the format moved past the conversion.
std::size_t take_count_width(std::string_view& format)
{
    std::size_t width = 0;
    std::size_t at = 1;
    for (; at < format.size() && is_digit(format[at]); ++at)
        width = width * 10 + static_cast<std::size_t>(format[at] - '0');
    format.remove_prefix(std::min(format.size(), at + std::string_view("lld").size()));
    return width;
}

struct Matching {
    const ScreenText& text;
    LabelEncoding encoding;
};

bool matches(const Matching& matching, std::string_view format, std::string_view line,
             int conversion);

// The "%s" at the front of `format`, then the rest of the line; each value it may stand for is
// tried, as a colour's text can begin what follows it.
bool matches_value(const Matching& matching, std::string_view format, std::string_view line,
                   int conversion)
{
    format.remove_prefix(2);
    auto rest_matches = [&](std::size_t taken) {
        return matches(matching, format, line.substr(taken), conversion + 1);
    };
    const ScreenText& text = matching.text;
    Value value = conversion == text.value_at ? text.value : Value::colour;
    if (value == Value::name) {
        for (std::size_t taken = 1; taken <= line.size(); ++taken)
            if (rest_matches(taken))
                return true;
        return false;
    }
    if (value == Value::label) {
        for (const Label& edition : kEditionLabels) {
            std::string_view label_text = in_encoding(edition, matching.encoding);
            if (line.starts_with(label_text) && rest_matches(label_text.size()))
                return true;
        }
        return false;
    }
    if (rest_matches(0))
        return true;
    for (std::string_view colour : kColourPalette.slots)
        if (line.starts_with(colour) && rest_matches(colour.size()))
            return true;
    return false;
}

bool matches(const Matching& matching, std::string_view format, std::string_view line,
             int conversion)
{
    while (!format.empty()) {
        if (format.front() != '%') {
            if (line.empty() || line.front() != format.front())
                return false;
            format.remove_prefix(1);
            line.remove_prefix(1);
            continue;
        }
        if (format.starts_with("%s"))
            return matches_value(matching, format, line, conversion);
        if (!read_count(line, take_count_width(format)))
            return false;
        ++conversion;
    }
    return line.empty();
}

// Each line of the text's format, one a "\n", against `line`; a line of the format that is empty
// is a blank line of the text, around the one that matched.
Parsed parse_as(const ScreenText& text, LabelEncoding encoding, std::string_view line)
{
    std::string_view format = in_encoding(text.format, encoding);
    bool blank_before = false;
    while (!format.empty()) {
        std::size_t end = std::min(format.find('\n'), format.size());
        std::string_view format_line = format.substr(0, end);
        format.remove_prefix(std::min(end + 1, format.size()));
        if (format_line.empty()) {
            blank_before = true;
            continue;
        }
        if (matches({text, encoding}, format_line, line, 0)) {
            bool blank_after = format.starts_with('\n');
            return ScreenLine{encoding, text.begins_run, blank_before, blank_after};
        }
        blank_before = false;
    }
    return std::nullopt;
}

}  // namespace

// Every screen text has Japanese in it, which no line of the table's rows or of brief lines has:
// those are passed over at a glance.
Parsed parse_screen_line(std::string_view line)
{
    auto is_ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (std::all_of(line.begin(), line.end(), is_ascii))
        return std::nullopt;
    for (const ScreenText& text : kScreenTexts)
        for (LabelEncoding encoding : {LabelEncoding::cp932, LabelEncoding::utf8})
            if (Parsed parsed = parse_as(text, encoding, line))
                return parsed;
    return std::nullopt;
}
