#include "stat/check/log_check.h"

#include "common/text_encoding.h"
#include "stat/base/messages.h"

namespace {

const char* const kHeaderNotAtStart = encoded<"表の見出しがファイルの先頭にありません">;

const char* layout_name(Layout layout)
{
    switch (layout) {
    case Layout::list:
        return encoded<"一覧の行">;
    case Layout::list_hits:
        return encoded<"-mつきの一覧の行">;
    case Layout::list_running:
        return encoded<"-iつきの一覧の行">;
    case Layout::list_hits_running:
        return encoded<"-m -iつきの一覧の行">;
    case Layout::table:
        return encoded<"表">;
    case Layout::brief:
        return encoded<"簡略表示の行">;
    default:
        return encoded<"なし">;
    }
}

const char* encoding_name(LabelEncoding encoding)
{
    return encoding == LabelEncoding::cp932 ? encoded<"コードページ932"> : "UTF-8";
}

void add_problem(CheckedLine& checked, std::string text)
{
    checked.problems.push_back(std::move(text));
}

}  // namespace

// Every text of a run is in one encoding.
void note_encoding(LogCheck& check, LabelEncoding encoding, CheckedLine& checked)
{
    LabelEncoding& noted = check.contents.encoding;
    if (noted == LabelEncoding::unknown)
        noted = encoding;
    else if (noted != encoding)
        add_problem(checked, formatted(encoded<"%sの文字の後に%sの文字があります">,
                                          encoding_name(noted), encoding_name(encoding)));
}

namespace {

// The header's two lines begin the run.
void check_body(LogCheck& check, const TableHeadings& headings, Count line_number,
                CheckedLine& checked)
{
    if (holds_results(check)) {
        checked.begins_run = true;
        return;
    }
    note_encoding(check, headings.encoding, checked);
    note_layout(check, Layout::table, checked);
    check.headings_line = line_number;
}

void check_body(LogCheck& check, const TableRule&, Count line_number, CheckedLine& checked)
{
    if (check.headings_line == 0 || line_number != check.headings_line + 1) {
        add_problem(checked, kHeaderNotAtStart);
        return;
    }
    check.header_complete = true;
}

// A row without the header before it is said once; the rows are still checked among themselves.
// Only the last row may be padded, and it ends the run.
void check_body(LogCheck& check, const TableRow& row, Count, CheckedLine& checked)
{
    Layout& layout = check.contents.layout;
    if (layout == Layout::none || (layout == Layout::table && !check.header_complete)) {
        add_problem(checked, encoded<"表の見出しのない表の行です">);
        layout = Layout::table;
        check.header_complete = true;
    }
    if (!note_layout(check, Layout::table, checked))
        return;
    if (check.padded_row_seen) {
        add_problem(checked, encoded<"空欄で終わる最後の行の後に表の行があります">);
        return;
    }
    check.padded_row_seen = row.padded;
    for (int cell = 0; cell < row.cells; ++cell)
        accept_interval(check, row.intervals[static_cast<std::size_t>(cell)], checked);
    check_hit_number(check, row.hits, checked);
    check_running_spins(check, row.spins, row.padded, checked);
    if (row.padded) {
        check.contents.final_spins = row.spins;
        checked.run_end = row.spins;
    }
    add_average_problem(row.average, row.spins, row.hits, false, checked);
}

// A brief line comes at every thousandth hit, and each hit is a spin of its own, so the spins
// grow by at least as many. A line that breaks the sequence is not accepted: a forged jump to a
// far hit would otherwise have the run replayed all the way there.
bool follows_last_brief_line(LogCheck& check, const BriefLine& brief, CheckedLine& checked)
{
    Count expected_hits = check.brief_hits + kHitsPerBriefLine;
    Count fewest_spins = check.brief_spins + kHitsPerBriefLine;
    // The lines after a wrong one are checked against it, so that one fault is reported once.
    check.brief_hits = brief.hits;
    check.brief_spins = brief.spins;
    if (brief.hits != expected_hits) {
        add_problem(checked, formatted(encoded<"簡略表示の大当り回数が%lldです（%lldのはずです）">,
                                          brief.hits, expected_hits));
        return false;
    }
    if (brief.spins < fewest_spins) {
        add_problem(checked, formatted(encoded<"簡略表示の試行回数%lldが%lldより少なくなっています">,
                                          brief.spins, fewest_spins));
        return false;
    }
    return true;
}

// The lines hold no interval, so a file of them is refused as a whole unless a replay gives it
// the intervals; they are still checked, so that only the first says so.
void check_body(LogCheck& check, const BriefLine& brief, Count, CheckedLine& checked)
{
    if (brief.hits == kHitsPerBriefLine && holds_results(check)) {
        checked.begins_run = true;
        return;
    }
    bool first = check.contents.layout == Layout::none;
    if (!note_layout(check, Layout::brief, checked))
        return;
    if (first && !check.brief_intervals_given)
        add_problem(checked, kNoIntervalsInBrief);
    if (!follows_last_brief_line(check, brief, checked))
        return;
    add_average_problem(brief.average, brief.spins, brief.hits, false, checked);
    checked.brief_line = BriefPoint{brief.hits, brief.spins};
}

void check_body(LogCheck& check, const ListLine& list, Count, CheckedLine& checked)
{
    check_list_line(check, list, checked);
}

void check_body(LogCheck& check, const NumberLine& number, Count, CheckedLine& checked)
{
    accept_interval(check, number.interval, checked);
}

void check_body(LogCheck& check, const BlankLine&, Count, CheckedLine&)
{
    check.stage = Stage::summary_spins;
    check.contents.totals_begun = true;
}

void check_body(LogCheck&, const SkippedLine&, Count, CheckedLine&) {}

void check_body(LogCheck& check, const ScreenLine& screen, Count, CheckedLine& checked)
{
    check_screen_line(check, screen, checked);
}

// Bare whole numbers are likely another simulator's intervals: the first, before any line of
// results, says how such a file is read.
void check_body(LogCheck& check, const LineProblem& problem, Count, CheckedLine& checked)
{
    bool bare = problem.fault == LineFault::bare_number;
    bool hint = bare && !holds_results(check) && !check.numbers_hint_given;
    check.numbers_hint_given = check.numbers_hint_given || hint;
    add_problem(checked, problem_words(bare && !hint ? not_a_results_line() : problem));
}

// The totals' lines are read only after the blank line that ends the body.
void check_body(LogCheck&, const TotalsLine&, Count, CheckedLine& checked)
{
    add_problem(checked, problem_words(not_a_results_line()));
}

// The totals that close a run: a blank line, then the spins, the hits, the average at single
// precision ("---" without a hit) and the longest interval. Their spins include those after the
// last hit, so they may only be more than the intervals hold.
void check_totals_spins(LogCheck& check, Count spins, CheckedLine& checked)
{
    LogContents& contents = check.contents;
    contents.summary_spins = spins;
    if (contents.final_spins >= 0 && spins != contents.final_spins)
        add_problem(checked, formatted(encoded<"全試行終了後情報の回転数が%lldです（最後の行は%lld）">,
                                          spins, contents.final_spins));
    else if (spins < contents.spins)
        add_problem(checked,
                    formatted(encoded<"全試行終了後情報の回転数%lldが、はまりの合計%lldより少なくなっています">,
                                 spins, contents.spins));
    // A run without intervals (the totals alone, a brief run's) has its end taken with its totals.
    else if (contents.intervals > 0 && contents.final_spins < 0)
        checked.run_end = spins;
}

void check_totals_hits(LogCheck& check, Count hits, CheckedLine& checked)
{
    LogContents& contents = check.contents;
    contents.summary_hits = hits;
    if (contents.layout == Layout::brief)
        return;
    // A file of the totals alone is a brief run of fewer than 1000 hits.
    if (contents.intervals == 0 && hits > 0) {
        if (!check.brief_intervals_given)
            add_problem(checked, kNoIntervalsInBrief);
    } else if (hits != contents.intervals) {
        add_problem(checked,
                    formatted(encoded<"全試行終了後情報の大当り回数が%lldです（ファイルのはまりは%lld個）">,
                                 hits, contents.intervals));
    }
}

void check_totals_average(const LogCheck& check, const TotalsLine& totals, CheckedLine& checked)
{
    const LogContents& contents = check.contents;
    bool read = contents.summary_hits == 0 ? totals.no_average : totals.average_read;
    if (!read)
        add_problem(checked, encoded<"全試行終了後情報の平均はまりではありません">);
    else if (contents.summary_hits != 0)
        add_average_problem(totals.average, contents.summary_spins, contents.summary_hits, true,
                            checked);
}

void check_totals_longest(LogCheck& check, Count longest, CheckedLine& checked)
{
    LogContents& contents = check.contents;
    contents.summary_longest = longest;
    // Without intervals there is nothing to compare with, which the hits have reported.
    bool without_intervals = contents.intervals == 0 && contents.summary_hits > 0;
    if (contents.layout != Layout::brief && !without_intervals && longest != contents.longest)
        add_problem(checked, formatted(encoded<"全試行終了後情報の最大はまりが%lldです（読んだ最大は%lld）">,
                                          longest, contents.longest));
    checked.totals = true;
}

struct TotalsExpected {
    TotalsItem item;
    const char* name;
};

// The lines after the blank one, in the order of the stages.
constexpr TotalsExpected kTotalsInOrder[] = {
    {TotalsItem::spins, encoded<"全試行終了後情報の総回転数">},
    {TotalsItem::hits, encoded<"全試行終了後情報の大当り回数">},
    {TotalsItem::average, encoded<"全試行終了後情報の平均はまり">},
    {TotalsItem::longest, encoded<"全試行終了後情報の最大はまり">},
};

// The line of the totals the stage names, or else the end of the checking of the totals.
void check_totals_line(LogCheck& check, const LineRecord& record, CheckedLine& checked)
{
    Stage stage = check.stage;
    const TotalsExpected& expected =
        kTotalsInOrder[static_cast<int>(stage) - static_cast<int>(Stage::summary_spins)];
    check.stage = static_cast<Stage>(static_cast<int>(stage) + 1);
    const TotalsLine* totals = std::get_if<TotalsLine>(&record);
    bool labelled = totals != nullptr && totals->item == expected.item;
    if (labelled)
        note_encoding(check, totals->encoding, checked);
    if (!labelled || (expected.item != TotalsItem::average && totals->count_read != Number::valid)) {
        if (labelled && totals->count_read == Number::too_large)
            add_problem(checked, problem_words(number_too_large(totals->value)));
        if (checked.problems.empty())
            add_problem(checked, formatted(encoded<"%sではありません">, expected.name));
        check.stage = Stage::done;
        check.totals_refused = true;
        return;
    }
    switch (expected.item) {
    case TotalsItem::spins:
        check_totals_spins(check, totals->count, checked);
        break;
    case TotalsItem::hits:
        check_totals_hits(check, totals->count, checked);
        break;
    case TotalsItem::average:
        check_totals_average(check, *totals, checked);
        break;
    case TotalsItem::longest:
        check_totals_longest(check, totals->count, checked);
        break;
    }
}

// A blank line that ended the body, before a screen text whose own blank line it was, leaves the
// run in its body.
void check_summary_line(LogCheck& check, const LineRecord& record, CheckedLine& checked)
{
    const ScreenLine* screen = std::get_if<ScreenLine>(&record);
    if (screen != nullptr && screen->blank_before && check.stage == Stage::summary_spins) {
        check.stage = Stage::body;
        check.contents.totals_begun = false;
        check_screen_line(check, *screen, checked);
        return;
    }
    check_totals_line(check, record, checked);
}

}  // namespace

void check_other_line(LogCheck& check, const LineRecord& record, Count line_number,
                      CheckedLine& checked)
{
    switch (check.stage) {
    case Stage::body:
        break;
    case Stage::screen_blank:
        check.stage = Stage::body;
        if (std::holds_alternative<BlankLine>(record))
            return;
        break;
    case Stage::done:
    case Stage::blank_after_totals:
        check_after_totals(check, record, line_number, checked);
        return;
    default:
        check_summary_line(check, record, checked);
        return;
    }
    std::visit([&](const auto& line) { check_body(check, line, line_number, checked); }, record);
}

bool note_first_or_other_layout(LogCheck& check, Layout layout, CheckedLine& checked)
{
    Layout& noted = check.contents.layout;
    if (noted == Layout::none) {
        noted = layout;
        return true;
    }
    add_problem(checked, formatted(encoded<"%sの後に%sがあります">, layout_name(noted),
                                      layout_name(layout)));
    return false;
}

void refuse_interval(Count interval, CheckedLine& checked)
{
    if (interval == 0)
        add_problem(checked, encoded<"0回転のはまりがあります">);
    else
        add_problem(checked, encoded<"読んだはまりの回転数の合計が2^63 - 1を超えます">);
}

void report_hit_number(LogCheck& check, Count hits, Count expected, CheckedLine& checked)
{
    add_problem(checked, formatted(encoded<"大当り番号が%lldです（%lldのはずです）">, hits, expected));
    check.hits_offset = hits - check.contents.intervals;
}

void report_running_spins(LogCheck& check, Count spins, Count expected, CheckedLine& checked)
{
    add_problem(checked,
                formatted(encoded<"累計回転数が%lldです（ここまでのはまりの合計は%lldです）">,
                             spins, expected));
    check.spins_offset = spins - check.contents.spins;
}

void add_average_problem(std::string_view average, Count spins, Count hits, bool single,
                         CheckedLine& checked)
{
    if (std::optional<std::string> problem = average_problem(average, spins, hits, single))
        add_problem(checked, std::move(*problem));
}
