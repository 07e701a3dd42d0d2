#include "stat/check/log_check.h"

#include <cstdarg>

#include "common/text_encoding.h"

namespace {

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

}  // namespace

void report_problem(LogCheck& check, const char* format, ...)
{
    if (check.ignoring_rest)
        return;
    const char* name = check.contents.name.c_str();
    std::fprintf(check.messages, "drawstat: %s:%lld: ", name, check.line_number);
    va_list values;
    va_start(values, format);
    std::vfprintf(check.messages, format, values);
    va_end(values);
    std::fputc('\n', check.messages);
    if (++check.problems == kMostProblemsPerFile) {
        std::fprintf(check.messages, encoded<"drawstat: %s: 問題が多すぎるため、残りは検査しません\n">,
                     name);
        check.ignoring_rest = true;
    }
}

void report_follower_refusal(LogCheck& check)
{
    if (check.problems == 0)
        report_problem(check, "%s", check.follower->refusal.c_str());
    check.follower->refusal.clear();
}

void report_foreign_line(LogCheck& check)
{
    if (check.problems == check.problems_before_line)
        report_problem(check, "%s", encoded<"drawone・drawtwoの結果の行ではありません">);
}

bool read_number(LogCheck& check, std::string_view text, Count& value)
{
    Number number = parse_count(text, value);
    if (number == Number::too_large)
        report_problem(check, encoded<"%.*s は64ビットに収まりません">, static_cast<int>(text.size()),
                       text.data());
    return number == Number::valid;
}

bool read_count(LogCheck& check, const Field& field, int width, bool first, Count& value)
{
    return aligned(field, width, first) && read_number(check, field.text, value);
}

bool note_first_or_other_layout(LogCheck& check, Layout layout)
{
    Layout& noted = check.contents.layout;
    if (noted == Layout::none) {
        noted = layout;
        return true;
    }
    report_problem(check, encoded<"%sの後に%sがあります">, layout_name(noted), layout_name(layout));
    return false;
}

void note_encoding(LogCheck& check, LabelEncoding encoding)
{
    LabelEncoding& noted = check.contents.encoding;
    if (noted == LabelEncoding::unknown)
        noted = encoding;
    else if (noted != encoding)
        report_problem(check, encoded<"%sの文字の後に%sの文字があります">, encoding_name(noted),
                       encoding_name(encoding));
}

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

void report_interval_refused(LogCheck& check, Count interval)
{
    if (interval == 0)
        report_problem(check, "%s", encoded<"0回転のはまりがあります">);
    else
        report_problem(check, "%s", encoded<"読んだはまりの回転数の合計が2^63 - 1を超えます">);
}

// A line that disagrees is reported once: the lines after it are checked against it.
void report_hit_number(LogCheck& check, Count hits, Count expected)
{
    report_problem(check, encoded<"大当り番号が%lldです（%lldのはずです）">, hits, expected);
    check.hits_offset = hits - check.contents.intervals;
}

void report_running_spins(LogCheck& check, Count spins, Count expected)
{
    report_problem(check, encoded<"累計回転数が%lldです（ここまでのはまりの合計は%lldです）">, spins,
                   expected);
    check.spins_offset = spins - check.contents.spins;
}
