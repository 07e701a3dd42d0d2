/*
 * Words the problems found in a file of results and keeps the state that stops one fault from
 * being reported over and over. The messages all pass through report_problem, which counts them
 * and falls silent at the file's limit. The first layout and encoding seen are noted in the file's
 * contents and later ones are held against them, while a wrong hit number or running total shifts
 * an offset.
 */
#include "stat/log_check.h"

#include <cstdarg>

namespace {

const char* layout_name(Layout layout)
{
    switch (layout) {
    case Layout::list:
        return "list lines";
    case Layout::list_hits:
        return "list lines with -m";
    case Layout::list_running:
        return "list lines with -i";
    case Layout::list_hits_running:
        return "list lines with -m -i";
    case Layout::table:
        return "a table";
    case Layout::brief:
        return "brief lines";
    default:
        return "nothing";
    }
}

const char* encoding_name(LabelEncoding encoding)
{
    // An unknown encoding would also come out as UTF-8; note_encoding asks only once both
    // encodings are known.
    return encoding == LabelEncoding::cp932 ? "code page 932" : "UTF-8";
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
    // The count rises by one a message and stops once the rest is ignored, so equality is met
    // once: the last problem is printed, then the notice.
    if (++check.problems == kMostProblemsPerFile) {
        std::fprintf(check.messages, "drawstat: %s: too many problems; the rest is not checked\n",
                     name);
        check.ignoring_rest = true;
    }
}

void report_follower_refusal(LogCheck& check)
{
    // A refusal is worth a message only while the file has no problem of its own. It goes through
    // "%s" so that a percent sign in it is not taken as a format.
    if (check.problems == 0)
        report_problem(check, "%s", check.follower->refusal.c_str());
    check.follower->refusal.clear();
}

void report_foreign_line(LogCheck& check)
{
    // A line that already drew a more exact message is not reported a second time.
    if (check.problems == check.problems_before_line)
        report_problem(check, "not a line of drawone or drawtwo results");
}

// Only a number too large is reported here; other text that is no count just gives false.
bool read_number(LogCheck& check, std::string_view text, Count& value)
{
    Number number = parse_count(text, value);
    if (number == Number::too_large)
        report_problem(check, "%.*s does not fit in 64 bits", static_cast<int>(text.size()),
                       text.data());
    return number == Number::valid;
}

bool read_count(LogCheck& check, const Field& field, int width, bool first, Count& value)
{
    // A misaligned field is turned down before its digits are read, so it draws no message here.
    return aligned(field, width, first) && read_number(check, field.text, value);
}

// True only for the file's first layout. Any later call reports a problem, even for an equal
// layout, so compare with the noted one before calling. The noted layout never changes.
bool note_first_or_other_layout(LogCheck& check, Layout layout)
{
    Layout& noted = check.contents.layout;
    if (noted == Layout::none) {
        noted = layout;
        return true;
    }
    report_problem(check, "%s after %s", layout_name(layout), layout_name(noted));
    return false;
}

void note_encoding(LogCheck& check, LabelEncoding encoding)
{
    LabelEncoding& noted = check.contents.encoding;
    if (noted == LabelEncoding::unknown)
        noted = encoding;
    else if (noted != encoding)
        report_problem(check, "text in %s after text in %s", encoding_name(encoding),
                       encoding_name(noted));
}

bool strip_label(LogCheck& check, std::string_view& line, const Label& label)
{
    for (LabelEncoding encoding : {LabelEncoding::cp932, LabelEncoding::utf8}) {
        std::string_view text = encoding == LabelEncoding::cp932 ? label.cp932 : label.utf8;
        // substr stops at the line's end, so a line shorter than the label simply compares
        // unequal.
        if (line.substr(0, text.size()) == text) {
            // A change of encoding is reported, but the label still counts as found and is
            // removed.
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
        report_problem(check, "an interval of 0 spins");
    else
        report_problem(check, "the intervals read hold more than 2^63 - 1 spins");
}

// A line that disagrees is reported once: the lines after it are checked against it.
void report_hit_number(LogCheck& check, Count hits, Count expected)
{
    report_problem(check, "hit number %lld where %lld was expected", hits, expected);
    // With 10 intervals accepted and 12 printed, the offset becomes 2: what to add to the count to
    // land on the file's own numbering.
    check.hits_offset = hits - check.contents.intervals;
}

void report_running_spins(LogCheck& check, Count spins, Count expected)
{
    report_problem(check, "running spins %lld where the intervals so far hold %lld", spins,
                   expected);
    // Negative when the line prints fewer spins than were counted: 1950 against 2000 gives -50.
    check.spins_offset = spins - check.contents.spins;
}
