#include "stat/pool/file_reading.h"

#include <utility>

#include "common/stop_request.h"
#include "stat/pool/lap_windows.h"
#include "stat/read/parse_line.h"
#include "stat/read/parsers.h"

// Every line of a long log goes through read_line, so it is inline in the loop over the lines,
// with all it does for a list line, and what only a problem needs is called out of it: a call
// for each line would cost a fair share of the line's own checks.

namespace {

// Only while the lines agree among themselves is a refusal of the replay reported: a file whose
// lines are wrong says so first, and once. A brief line is refused at the run's end.
[[gnu::noinline]] void report_replay_refusal(FileReading& file)
{
    std::string& refusal = file.run.replay.refusal;
    Count line = file.run.replay.refusal_line > 0 ? file.run.replay.refusal_line : file.line_number;
    if (file.problems.problems == 0)
        log_problem(file.problems, line, refusal);
    refusal.clear();
}

// What the check accepted goes to the counts and, in its order, to the replay.
[[gnu::always_inline]] inline void follow_checked_line(RunReading& run, const CheckedLine& checked,
                                                       Count line)
{
    for (int i = 0; i < checked.interval_count; ++i) {
        Count interval = checked.intervals[static_cast<std::size_t>(i)];
        // The check has kept the sum of the run's intervals within 64 bits.
        add_interval(run.counts, interval);
        if (run.replaying)
            follow_interval(run.replay, interval);
    }
    if (!run.replaying)
        return;
    if (checked.brief_line)
        follow_brief_line(run.replay, checked.brief_line->hits, checked.brief_line->spins, line);
    if (checked.run_end)
        follow_run_end(run.replay, *checked.run_end);
    if (checked.totals)
        follow_totals(run.replay, run.check.contents);
}

// A line after the totals ends the checking of the file.
[[gnu::noinline]] void report_problems(FileReading& file, const CheckedLine& checked)
{
    for (const std::string& problem : checked.problems)
        log_problem(file.problems, file.line_number, problem);
    if (checked.rest_unchecked)
        file.problems.ignoring_rest = true;
}

// A log that went through a DOS text stream ends its lines in a carriage return too.
std::string_view without_carriage_return(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

[[gnu::always_inline]] inline void read_line(FileReading& file, const Line& line)
{
    ++file.line_number;
    if (file.problems.ignoring_rest)
        return;
    if (line.too_long) {
        log_problem(file.problems, file.line_number, kLineTooLong);
        return;
    }
    std::string_view text = without_carriage_return(line.text);
    RunReading& run = file.run;
    LineRecord record = file.reading == Reading::numbers
                            ? parse_number_line(text)
                            : parse_results_line(text, part_expected(run.check));
    CheckedLine checked = check_line(run.check, record, file.line_number);
    if (!checked.problems.empty())
        report_problems(file, checked);
    follow_checked_line(run, checked, file.line_number);
    if (!run.replay.refusal.empty())
        report_replay_refusal(file);
}

// A brief file's intervals, which its lines lack, are those of its run, replayed, or of the lap.
void count_replayed_intervals(RunReading& run)
{
    const FileReplay& replay = run.replay;
    if (!run.replaying || !replay.intervals_replayed)
        return;
    if (replay.replayed_lap)
        add_counts(run.counts, lap_counts(replay.search.runs.front().program));
    else
        add_counts(run.counts, counts_of_lengths(replay.replayed_counts));
}

}  // namespace

FileReading start_file_reading(std::string name, std::FILE* messages, Reading reading)
{
    FileReading file;
    file.reading = reading;
    file.problems.messages = messages;
    file.problems.name = std::move(name);
    file.run.replaying = reading == Reading::replayed;
    file.run.check.brief_intervals_given = file.run.replaying;
    return file;
}

void feed_file_reading(FileReading& file, std::string_view bytes)
{
    Line line;
    while (next_line(file.lines, bytes, line))
        read_line(file, line);
}

ReadResult finish_file_reading(FileReading& file)
{
    // A stopped reading ends where it was stopped, and so does the file; a line it had only
    // begun to read is left out without a word.
    std::optional<Line> last = take_unended_line(file.lines);
    if (stop_requested())
        last.reset();
    // Numbers from elsewhere may end without a line feed: the last line is whole.
    if (last && file.reading == Reading::numbers && !last->too_long) {
        read_line(file, *last);
        last.reset();
    }
    if (last) {
        ++file.line_number;
        if (last->too_long || !could_begin_results_line(last->text))
            log_problem(file.problems, file.line_number, kUnendedLineNotResults);
        else
            log_warning(file.problems, file.line_number, kUnendedLineLeftOut);
    } else if (const char* warning = unfinished_totals_warning(file.run.check);
               warning != nullptr && !stop_requested()) {
        log_warning(file.problems, file.line_number, warning);
    }
    if (file.run.replaying) {
        follow_file_end(file.run.replay, file.run.check.contents);
        if (!file.run.replay.refusal.empty())
            report_replay_refusal(file);
    }
    count_replayed_intervals(file.run);
    return file.problems.problems == 0 ? ReadResult::trusted : ReadResult::untrusted;
}

FileRun file_run(const FileReading& file)
{
    if (!file.run.replaying)
        return unreplayed_run(file.run.check.contents, file.problems.name);
    return describe_run(file.run.replay, file.run.check.contents, file.problems.name);
}
