#pragma once
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/text_encoding.h"

// The bytes of a file's reads split into lines. A read may end anywhere, even inside a line,
// which is then kept until its end arrives.

// No line of results comes near this: ten cells and a row tail of 20-digit numbers. A longer line
// is no file of results, and is refused as soon as it passes the limit, however long it goes on
// (/dev/zero has no line feed at all), so that memory stays within the limit. kLineTooLong is a
// format for formatted, with kLongestLine.
inline constexpr std::size_t kLongestLine = 4096;
inline constexpr const char* kLineTooLong =
    encoded<"結果の行としては長すぎます（%zuバイトを超えます）.残りは検査しません">;

struct Line {
    std::string_view text;  // without its line feed
    bool too_long = false;  // longer than kLongestLine, and then not kept
};

struct LineSplitter {
    std::string partial;  // a line begun in one read and not yet ended
    bool partial_too_long = false;
    std::string joined;  // the last line ended after a read cut it, as next_line handed it out
};

Line join_partial(LineSplitter& lines, std::string_view end);
void keep_partial(LineSplitter& lines, std::string_view bytes);

// The next line that `bytes` ends, which then hold what follows it; false when they end no more,
// and the line they begin is kept. The line stays valid until the next call. Inline: every line of
// a long log comes through here.
inline bool next_line(LineSplitter& lines, std::string_view& bytes, Line& line)
{
    if (bytes.empty())
        return false;
    const void* found = std::memchr(bytes.data(), '\n', bytes.size());
    if (found == nullptr) {
        keep_partial(lines, bytes);
        bytes = {};
        return false;
    }
    std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    std::string_view text = bytes.substr(0, length);
    bytes.remove_prefix(length + 1);
    if (lines.partial.empty() && !lines.partial_too_long)
        line = {text, text.size() > kLongestLine};
    else
        line = join_partial(lines, text);
    return true;
}

// The last line, which no line feed ended, if the bytes began one; the splitter keeps it no more.
std::optional<Line> take_unended_line(LineSplitter& lines);

// A last line without a line feed, from a run that was cut off, is left out with a warning when
// it could be the start of a line the layouts write: made only of what list lines, table rows,
// the rule and brief lines hold, or the start of the table header or of a line of the totals with
// its value. Anything else, such as junk after a log, is a problem.
bool could_begin_results_line(std::string_view line);
inline constexpr const char* kUnendedLineLeftOut =
    encoded<"最後の行に改行がありません（途中で切れた結果？）.この行は使いません">;
inline constexpr const char* kUnendedLineNotResults = encoded<"改行のない最後の行は結果の行ではない">;
