#include "stat/pool/file_reading.h"

#include <algorithm>
#include <utility>

#include "common/stop_request.h"
#include "common/text_encoding.h"
#include "stat/pool/lap_windows.h"
#include "stat/read/parse_line.h"
#include "stat/read/parsers.h"

// Every line of a long log goes through read_line, so it is inline in the loop over the lines,
// with all it does for a list line, and what only a problem or the start of a run needs is called
// out of it: a call for each line would cost a fair share of the line's own checks.

namespace {

const char* const kScreenLinesLeftOut =
    encoded<"drawone・drawtwoの画面の表示の行があります.画面の行は使いません">;

// The words of a problem of the file's second run or a later one say which run it is in.
std::string in_run(const FileReading& file, const std::string& text)
{
    if (file.run_number == 1)
        return text;
    return formatted(encoded<"%d番目の実行（%lld行目から）：%s">, file.run_number,
                        file.run_first_line, text.c_str());
}

void report_problem(FileReading& file, Count line, const std::string& text)
{
    log_problem(file.problems, line, in_run(file, text));
}

// A line over the limit ends the reading of its file: its end may never come.
[[gnu::noinline]] void report_line_too_long(FileReading& file)
{
    report_problem(file, file.line_number, formatted(kLineTooLong, kLongestLine));
    file.problems.ignoring_rest = true;
}

// Only while the lines agree among themselves is a refusal of the replay reported: a file whose
// lines are wrong says so first, and once. A run taken for the next one where the replay of a
// plain list failed, and that fails too before its lines have shown one seed's run, was no run:
// the refusal is the one taken back. A brief line is refused at the run's end, at its own line.
void report_replay_refusal(FileReading& file, Count line)
{
    std::string& refusal = file.run.replay.refusal;
    if (file.run.replay.refusal_line > 0)
        line = file.run.replay.refusal_line;
    if (file.problems.problems == 0) {
        if (!file.withdrawn_refusal.empty() && !file.run.replay.one_run_shown)
            log_problem(file.problems, file.withdrawn_refusal_line, file.withdrawn_refusal);
        else
            report_problem(file, line, refusal);
    }
    refusal.clear();
}

// What the check accepted goes, in its order, to the replay and to the counts. Once the replay has
// refused the run nothing more is counted in it: the file is refused, or the refused line begins
// the next run.
[[gnu::always_inline]] inline void follow_checked_line(RunReading& run, const CheckedLine& checked,
                                                       Count line)
{
    for (int i = 0; i < checked.interval_count; ++i) {
        Count interval = checked.intervals[static_cast<std::size_t>(i)];
        if (run.replaying) {
            follow_interval(run.replay, interval);
            if (run.replay.failed)
                return;
        }
        // The check has kept the sum of the run's intervals within 64 bits.
        add_interval(run.counts, interval);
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
    if (checked.screen_line && !file.screen_noted) {
        file.screen_noted = true;
        log_warning(file.problems, file.line_number, kScreenLinesLeftOut);
    }
    for (const std::string& problem : checked.problems)
        report_problem(file, file.line_number, problem);
    if (checked.rest_unchecked)
        file.problems.ignoring_rest = true;
}

RunReading fresh_run(Reading reading)
{
    RunReading run;
    run.replaying = reading == Reading::replayed;
    run.check.brief_intervals_given = run.replaying;
    return run;
}

// A brief run's intervals, which its lines lack, are those of its run, replayed, or of the lap.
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

void report_run_end_problem(FileReading& file, const RunEndNote& note)
{
    if (note.problem != nullptr)
        report_problem(file, note.problem_line, note.problem);
}

// The run's lines end at `last_line`: it is replayed to its end and kept with its counts.
void end_run(FileReading& file, const char* warning, Count last_line)
{
    RunReading& run = file.run;
    if (warning != nullptr && !stop_requested())
        log_warning(file.problems, last_line, in_run(file, warning).c_str());
    FileRun described = unreplayed_run(run.check.contents, file.problems.name);
    if (run.replaying) {
        follow_file_end(run.replay, run.check.contents);
        if (!run.replay.refusal.empty())
            report_replay_refusal(file, last_line);
        described = describe_run(run.replay, run.check.contents, file.problems.name);
    }
    count_replayed_intervals(run);
    file.runs_read.push_back({std::move(described), std::move(run.counts)});
    file.withdrawn_refusal.clear();
}

// The line begins the next run, whose check it is then.
[[gnu::noinline]] CheckedLine begin_next_run(FileReading& file, const LineRecord& record)
{
    if (file.run_number == kMostRunsPerFile) {
        CheckedLine refused{};
        refused.problems.push_back(
            formatted(encoded<"1つのファイルで読む実行は%d個までです">, kMostRunsPerFile));
        refused.rest_unchecked = true;
        return refused;
    }
    RunEndNote note = note_run_end(file.run.check);
    report_run_end_problem(file, note);
    end_run(file, note.warning, file.line_number - 1);
    ++file.run_number;
    file.run_first_line = file.line_number;
    file.run_before = std::exchange(file.run, fresh_run(file.reading));
    return check_line(file.run.check, record, file.line_number);
}

// An interval the run before had taken, which begins the next run: each run's check holds it as
// its own.
void move_interval(LogContents& from, LogContents& to, Count interval, Count longest_left)
{
    from.intervals -= 1;
    from.spins -= interval;
    from.longest = longest_left;
    to.intervals += 1;
    to.spins += interval;
    to.longest = std::max(to.longest, interval);
}

// The run begun at the line that the replay of the run before refused has failed at `record`
// where a start a few lines earlier has followed it: those lines, the last intervals of the run
// before, begin this run instead, with their counts and the check's contents, and the run before
// is named again without them.
bool begin_run_lines_earlier(FileReading& file, const LineRecord& record)
{
    int lines = take_up_earlier_start(file.run.replay);
    if (lines == 0)
        return false;
    RunReading& before = file.run_before;
    ReadFile& ended = file.runs_read.back();
    for (Count interval : take_back_intervals(before.replay, lines)) {
        remove_interval(ended.counts, interval);
        move_interval(before.check.contents, file.run.check.contents, interval,
                      ended.counts.longest);
        add_interval(file.run.counts, interval);
    }
    ended.run = describe_run(before.replay, before.check.contents, file.problems.name);
    file.run_first_line -= lines;
    // The line's interval, which the start taken up has followed.
    add_interval(file.run.counts, std::get<ListLine>(record).interval);
    return true;
}

// A plain list shows where one run ends only where its replay fails after the lines of one seed's
// run: the line is tried as the next run's first, and the refusal is taken back, and so are the
// starts a few lines before it (file_replay.h). A run so tried that fails, all its starts, before
// its lines show its seed's run beyond chance is tried no further.
[[gnu::noinline]] void follow_refusal(FileReading& file, const LineRecord& record)
{
    RunReading& run = file.run;
    bool plain_list = run.check.contents.layout == Layout::list &&
                      std::holds_alternative<ListLine>(record);
    bool tried = !file.withdrawn_refusal.empty() && !run.replay.one_run_shown;
    std::string refusal = run.replay.refusal;
    if (plain_list && !tried && file.run_number < kMostRunsPerFile &&
        take_back_refusal_of_interval(run.replay)) {
        std::string withdrawn = in_run(file, refusal);
        CheckedLine checked = begin_next_run(file, record);
        file.withdrawn_refusal = std::move(withdrawn);
        file.withdrawn_refusal_line = file.line_number;
        try_earlier_starts(file.run.replay, file.run_before.replay);
        if (!checked.problems.empty())
            report_problems(file, checked);
        follow_checked_line(file.run, checked, file.line_number);
        if (file.run.replay.refusal.empty())
            return;
    }
    if (plain_list && begin_run_lines_earlier(file, record))
        return;
    report_replay_refusal(file, file.line_number);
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
        report_line_too_long(file);
        return;
    }
    std::string_view text = without_carriage_return(line.text);
    RunReading& run = file.run;
    LineRecord record = file.reading == Reading::numbers
                            ? parse_number_line(text)
                            : parse_results_line(text, part_expected(run.check));
    CheckedLine checked = check_line(run.check, record, file.line_number);
    if (checked.begins_run)
        checked = begin_next_run(file, record);
    if (!checked.problems.empty() || checked.screen_line)
        report_problems(file, checked);
    follow_checked_line(run, checked, file.line_number);
    if (!run.replay.refusal.empty())
        follow_refusal(file, record);
}

// A last line without a line feed: left out with a warning where a run that was cut off could
// have written it, else a problem.
void report_unended_line(FileReading& file, const Line& last)
{
    ++file.line_number;
    if (!could_begin_results_line(last.text))
        report_problem(file, file.line_number, kUnendedLineNotResults);
    else
        log_warning(file.problems, file.line_number, in_run(file, kUnendedLineLeftOut).c_str());
}

}  // namespace

FileReading start_file_reading(std::string name, std::FILE* messages, Reading reading)
{
    FileReading file;
    file.reading = reading;
    file.problems.messages = messages;
    file.problems.name = std::move(name);
    file.run = fresh_run(reading);
    return file;
}

void feed_file_reading(FileReading& file, std::string_view bytes)
{
    Line line;
    while (!rest_of_file_ignored(file) && next_line(file.lines, bytes, line))
        read_line(file, line);
    // A line that has passed the limit before its end is refused at once: its end may never come.
    if (file.lines.partial_too_long && !rest_of_file_ignored(file)) {
        ++file.line_number;
        report_line_too_long(file);
    }
}

ReadResult finish_file_reading(FileReading& file)
{
    // A stopped reading ends where it was stopped, and so does the file; a line it had only
    // begun to read is left out without a word. So is the line where a reading that ignores the
    // rest of its file stopped: its file goes on.
    bool cut_short = stop_requested() || rest_of_file_ignored(file);
    std::optional<Line> last = take_unended_line(file.lines);
    if (cut_short)
        last.reset();
    // Numbers from elsewhere may end without a line feed: the last line is whole.
    if (last && file.reading == Reading::numbers) {
        read_line(file, *last);
        last.reset();
    }
    RunEndNote note = note_run_end(file.run.check);
    report_run_end_problem(file, note);
    // A cut last line says that the run was cut off.
    if (last) {
        report_unended_line(file, *last);
        note.warning = nullptr;
    }
    if (cut_short)
        note.warning = nullptr;
    end_run(file, note.warning, file.line_number);
    return file.problems.problems == 0 ? ReadResult::trusted : ReadResult::untrusted;
}

std::vector<ReadFile> take_file_runs(FileReading& file)
{
    std::vector<ReadFile> runs = std::move(file.runs_read);
    if (runs.size() > 1)
        for (std::size_t i = 0; i < runs.size(); ++i)
            runs[i].run.name = formatted(encoded<"%s（%zu番目の実行）">,
                                            file.problems.name.c_str(), i + 1);
    return runs;
}
