#include <variant>

#include "common/text_encoding.h"
#include "stat/check/log_check.h"

// Where a run's lines end and the next run's begin, and the screen's texts around them.

namespace {

const char* const kLineAfterTotals = encoded<"全試行終了後情報の後に行があります">;

bool is_results_line(const LineRecord& record)
{
    return std::holds_alternative<ListLine>(record) || std::holds_alternative<TableHeadings>(record) ||
           std::holds_alternative<TableRule>(record) || std::holds_alternative<TableRow>(record) ||
           std::holds_alternative<BriefLine>(record);
}

void refuse_line_after_totals(CheckedLine& checked)
{
    checked.problems.emplace_back(kLineAfterTotals);
    checked.rest_unchecked = true;
}

}  // namespace

// The screen's texts are left out, and the blank line that follows the banner's with them.
void check_screen_line(LogCheck& check, const ScreenLine& screen, CheckedLine& checked)
{
    if (screen.begins_run && holds_results(check)) {
        checked.begins_run = true;
        return;
    }
    note_encoding(check, screen.encoding, checked);
    checked.screen_line = true;
    if (screen.blank_after && check.stage == Stage::body)
        check.stage = Stage::screen_blank;
}

// The totals close a run: after them come the screen's texts, the completion message with a blank
// line before it, and the next run.
void check_after_totals(LogCheck& check, const LineRecord& record, Count line_number,
                        CheckedLine& checked)
{
    bool after_blank = check.stage == Stage::blank_after_totals;
    check.stage = Stage::done;
    const ScreenLine* screen = std::get_if<ScreenLine>(&record);
    if (check.totals_refused) {
        refuse_line_after_totals(checked);
    } else if (screen != nullptr && (screen->blank_before || !after_blank)) {
        check_screen_line(check, *screen, checked);
    } else if (after_blank) {
        refuse_line_after_totals(checked);
    } else if (std::holds_alternative<BlankLine>(record)) {
        check.stage = Stage::blank_after_totals;
        check.blank_after_totals_line = line_number;
    } else if (is_results_line(record)) {
        checked.begins_run = true;
    } else {
        refuse_line_after_totals(checked);
    }
}

RunEndNote note_run_end(const LogCheck& check)
{
    RunEndNote note;
    if (check.stage == Stage::blank_after_totals) {
        note.problem = kLineAfterTotals;
        note.problem_line = check.blank_after_totals_line;
    } else if (part_expected(check) == RunPart::totals) {
        note.warning = encoded<"全試行終了後情報が途中で終わっています（途中で切れた結果？）">;
    } else if (check.contents.layout == Layout::brief && in_body(check)) {
        note.warning = encoded<"全試行終了後情報がありません（途中で切れた結果？）">;
    }
    return note;
}
