#include "stat/read/reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/results_layout.h"
#include "common/stop_request.h"
#include "common/text_encoding.h"
#include "stat/read/brief_line.h"
#include "stat/read/list_line.h"
#include "stat/read/number_line.h"
#include "stat/read/totals_lines.h"
#include "stat/base/standard_input.h"
#include "stat/base/system_reason.h"
#include "stat/read/table_lines.h"

namespace {

const char* const kLineTooLong = encoded<"結果の行としては長すぎます">;

void check_line_of_run(LogCheck& check, std::string_view line)
{
    ++check.line_number;
    if (check.ignoring_rest)
        return;
    check.problems_before_line = check.problems;
    if (line.size() > kLongestLine) {
        report_problem(check, "%s", kLineTooLong);
        return;
    }
    // A log that went through a DOS text stream ends its lines in a carriage return too.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (check.input == InputKind::numbers) {
        check_number_line(check, line);
        return;
    }
    if (check.stage == Stage::done) {
        report_problem(check, "%s", encoded<"全試行終了後情報の後に行があります">);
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
    if (is_header_rule(line)) {
        check_header_rule(check);
        return;
    }
    std::size_t tail_start = find_row_tail(line);
    if (tail_start != std::string_view::npos)
        check_table_row(check, line, tail_start);
    else if (line.find('/') != std::string_view::npos)
        check_brief_line(check, line);
    else
        report_foreign_line(check);
}

void check_line(LogCheck& check, std::string_view line)
{
    check_line_of_run(check, line);
    take_follower_refusal(check);
}

void end_line(LogCheck& check)
{
    if (check.partial_too_long) {
        ++check.line_number;
        report_problem(check, "%s", kLineTooLong);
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
    std::fprintf(check.messages, encoded<"drawstat: %s:%lld: 警告: %s\n">, check.contents.name.c_str(),
                 check.line_number, warning);
}

// With the reason errno gives.
void report_unreadable(const LogCheck& check)
{
    std::fprintf(check.messages, "drawstat: %s: %s\n", check.contents.name.c_str(),
                 system_reason(errno));
}

// Waits until the file has bytes to read or its end, or a stop is asked for: false for the stop.
// A read would not do: the signal handlers restart it, so that a read from an idle pipe would wait
// for its writer however often the user asked to stop. The wait is cut short every so often to
// look again, which also covers a signal that comes just before it starts.
bool wait_for_input(int descriptor)
{
    constexpr int kStopCheckMilliseconds = 100;
    for (;;) {
        if (stop_requested())
            return false;
        pollfd ready = {descriptor, POLLIN, 0};
        int got = poll(&ready, 1, kStopCheckMilliseconds);
        // An error of poll's own is left to the read to report.
        if (got > 0 || (got < 0 && errno != EINTR))
            return true;
    }
}

// Feeds the whole of an open file to its check, or as much as came before a stop; false after
// reporting a failed read.
bool feed_whole_file(int descriptor, LogCheck& check)
{
    // Large reads keep the system calls few; the buffer is the only memory that grows with them.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::vector<char> buffer(kChunk);
    for (;;) {
        if (!wait_for_input(descriptor))
            return true;
        ssize_t got = read(descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            report_unreadable(check);
            return false;
        }
        if (got == 0)
            return true;
        feed_log_check(check, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
}

// Whether a last line that a run cut off could be the start of a line the layouts write: made only
// of what list lines, table rows, the rule and brief lines hold, or the start of the table
// header or of a line of the totals with its value. Anything else, such as junk after a log, is
// no cut-off run's doing.
constexpr std::string_view kCharactersOfNumberLines = " 0123456789.:/=-+";

bool begins(std::string_view line, std::string_view whole)
{
    return whole.substr(0, line.size()) == line;
}

bool after_label(std::string_view line, std::string_view label)
{
    return line.substr(0, label.size()) == label &&
           line.find_first_not_of(kCharactersOfNumberLines, label.size()) == std::string_view::npos;
}

bool could_begin_results_line(std::string_view line)
{
    if (line.find_first_not_of(kCharactersOfNumberLines) == std::string_view::npos)
        return true;
    static const std::string kNumbers = table_column_numbers();
    constexpr Label kHeadings = label<kTableHeadings>();
    for (std::string_view headings : {kHeadings.cp932, kHeadings.utf8})
        if (begins(line, kNumbers + std::string(headings)))
            return true;
    constexpr Label kTotalsLabels[] = {label<kTotalsSpinsLabel>(), label<kTotalsHitsLabel>(),
                                       label<kTotalsAverageLabel>(), label<kTotalsLongestLabel>()};
    for (const Label& totals : kTotalsLabels)
        for (std::string_view text : {totals.cp932, totals.utf8})
            if (begins(line, text) || after_label(line, text))
                return true;
    return false;
}

}  // namespace

LogCheck start_log_check(std::string name, std::FILE* messages, IntervalCounts& pooled,
                         LogFollower* follower)
{
    LogCheck check;
    check.contents.name = std::move(name);
    check.messages = messages;
    check.pooled = &pooled;
    check.follower = follower;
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
    // A stopped reading ends where it was stopped, and so does the file; a line it had only
    // begun to read is left out without a word.
    if (stop_requested()) {
        check.partial.clear();
        check.partial_too_long = false;
    }
    // Numbers from elsewhere may end without a line feed: the last line is whole.
    if (check.input == InputKind::numbers && !check.partial.empty())
        end_line(check);
    if (!check.partial.empty() || check.partial_too_long) {
        ++check.line_number;
        if (check.partial_too_long || !could_begin_results_line(check.partial))
            report_problem(check, "%s", encoded<"改行のない最後の行は結果の行ではない">);
        else
            warn(check, encoded<"最後の行に改行がありません（途中で切れた結果？）.この行は使いません">);
    } else if (check.stage != Stage::body && check.stage != Stage::done && !stop_requested()) {
        warn(check, encoded<"全試行終了後情報が途中で終わっています（途中で切れた結果？）">);
    }
    if (check.follower != nullptr) {
        check.follower->follow_file_end(check.contents);
        take_follower_refusal(check);
    }
    return check.problems == 0 ? ReadResult::trusted : ReadResult::untrusted;
}

ReadResult read_log_file(const char* path, std::FILE* messages, IntervalCounts& pooled,
                         LogFollower* follower, LogContents* contents, InputKind input)
{
    bool standard_input = is_standard_input(path);
    LogCheck check = start_log_check(shown_name(path), messages, pooled, follower);
    check.input = input;
    int descriptor = standard_input ? STDIN_FILENO : open(path, O_RDONLY);
    ReadResult result = ReadResult::unreadable;
    if (descriptor < 0) {
        report_unreadable(check);
    } else {
        if (feed_whole_file(descriptor, check))
            result = finish_log_check(check);
        if (!standard_input)
            close(descriptor);
    }
    if (contents != nullptr)
        *contents = std::move(check.contents);
    return result;
}
