#include "stat/output/report_head.h"

#include "common/text_encoding.h"
#include "stat/output/text_cells.h"
#include "stat/replay/cycle.h"

namespace {

// The largest limit -n and -w take, a signed 32-bit count.
constexpr Count kLargestLimit = 2147483647;

// The options of the file's layout, in the order the usage text has them; -l leaves out -m and
// -i, and -b holds -t.
std::string layout_options(const RunShown& shown)
{
    std::string options;
    switch (shown.layout) {
    case Layout::list_hits:
        options = " -m";
        break;
    case Layout::list_running:
        options = " -i";
        break;
    case Layout::list_hits_running:
        options = " -m -i";
        break;
    case Layout::table:
        options = " -l";
        break;
    case Layout::none:
    case Layout::brief:
        return " -b";
    default:
        break;
    }
    return shown.totals ? options + " -t" : options;
}

// How every command that plays a file's run again begins.
std::string program_and_seed(const FileRun& run)
{
    return formatted("%s -s%u", program_name(run.program), static_cast<unsigned>(run.seed));
}

// What writes the file's results again, byte for byte: the program, the seed (the generator
// takes -s modulo 65536), the limit and the layout. A run whose file shows spins after its last
// hit stopped there, as -n of those spins stops it; every other one ended at its last hit, where
// -w of its hits ends it too, whatever limit or signal stopped it.
struct Rerun {
    std::string command;
    std::string why_none;  // the line that says why no command writes the file, if none does
};

Rerun rerun_of(const FileRun& run)
{
    const RunShown& shown = run.shown;
    std::string start = program_and_seed(run);
    std::string layout = layout_options(shown);
    Rerun rerun{start + layout, ""};
    bool by_spins = run.spins_stated && run.spins > run.last_hit_spins;
    Count limit = by_spins ? run.spins : run.hits;
    if (!shown.whole)
        rerun.why_none = encoded<"途中で切れた記録です（同じ結果を書くコマンドはありません）">;
    else if (limit > kLargestLimit)
        rerun.why_none = formatted(by_spins ? encoded<"%lld回転で止まった実行です（-nは%lld回転までで、同じ結果を書くコマンドはありません）">
                                            : encoded<"大当り%lld回で止まった実行です（-wは%lld回までで、同じ結果を書くコマンドはありません）">,
                                   limit, kLargestLimit);
    else
        rerun.command = start + formatted(by_spins ? " -n%lld" : " -w%lld", limit) + layout;
    return rerun;
}

}  // namespace

std::string run_command(const FileRun& run)
{
    return rerun_of(run).command;
}

std::string day_command(const FileRun& run, Count spins)
{
    return program_and_seed(run) + formatted(" -n%lld", spins);
}

namespace {

// Where a line of what is said, from `start`, ends to fit in `room` columns: at the furthest
// natural break that fits, before an aside in brackets rather than after a comma; at the first
// break past the room where none fits; at the end where it all fits or no break comes.
std::size_t end_of_piece(const std::string& said, std::size_t start, int room)
{
    const std::string aside = encoded<"（">;
    const std::string comma = encoded<"、">;
    std::size_t before_aside = 0;
    std::size_t after_comma = 0;
    std::size_t first = 0;
    int width = 0;
    for (std::size_t at = start, previous = start; at < said.size();
         previous = at, at += character_length(said, at)) {
        bool at_aside = at > start && said.compare(at, aside.size(), aside) == 0;
        bool at_comma = at > start && said.compare(previous, comma.size(), comma) == 0;
        if (at_aside && width <= room)
            before_aside = at;
        if (at_comma && width <= room)
            after_comma = at;
        if ((at_aside || at_comma) && first == 0)
            first = at;
        width += text_width(said.substr(at, character_length(said, at)));
    }
    if (width <= room)
        return said.size();
    if (before_aside != 0 || after_comma != 0)
        return before_aside != 0 ? before_aside : after_comma;
    return first != 0 ? first : said.size();
}

// A line of a file's run: its name and what is said of it. One wider than the report's lines
// puts the name on a line of its own and what is said under it, indented as far as the name and
// broken where that too is wider. A name or a piece wider than the line stays whole.
void write_run_line(std::FILE* out, const std::string& name, const std::string& said)
{
    const std::string label = encoded<"　実行：">;
    const std::string line = label + name + encoded<"　"> + said;
    if (text_width(line) <= kTerminalColumns) {
        write_line(out, line);
        return;
    }
    write_line(out, label + name);
    const std::string indent = encoded<"　　　　">;
    const int room = kTerminalColumns - text_width(indent);
    for (std::size_t start = 0, end = 0; start < said.size(); start = end) {
        end = end_of_piece(said, start, room);
        write_line(out, indent + said.substr(start, end - start));
    }
}

// Each file's run as the command that writes it again, and the share of the generator's cycle it
// took; or the seeds of either program that fit a short file.
void write_run(std::FILE* out, const RunNote& note)
{
    const FileRun& run = note.run;
    if (!note.same_as.empty()) {
        write_run_line(out, run.name,
                       formatted(encoded<"%sと同じ実行です（大当り%lld回、重ねて数えません）">,
                                 note.same_as.c_str(), note.hits));
        return;
    }
    if (holds_no_results(run)) {
        write_run_line(out, run.name, encoded<"使える結果の行がありません">);
        return;
    }
    if (run.runs != 1) {
        write_run_line(out, run.name,
                       formatted(encoded<"%lld通りの種に合います（drawone %lld、drawtwo %lld）">,
                                 run.runs, run.runs_of_program[program_index(Program::drawone)],
                                 run.runs_of_program[program_index(Program::drawtwo)]));
        return;
    }
    double share = static_cast<double>(run.outputs) / static_cast<double>(kCycleLength) * kPercent;
    Rerun rerun = rerun_of(run);
    // A run without a hit has no intervals, replayed or not.
    const bool intervals_replayed = run.intervals_replayed && run.hits > 0;
    write_run_line(out, run.name,
                   formatted(intervals_replayed ? encoded<"%s（周期の%.6f%%、はまりは再生）">
                                             : encoded<"%s（周期の%.6f%%）">,
                             rerun.command.c_str(), share));
    if (!rerun.why_none.empty())
        write_run_line(out, run.name, rerun.why_none);
}

// The spins its file states where they go on past its last hit: those after it, which no interval
// holds, are counted in the report's total all the same.
void write_stated_spins(std::FILE* out, const RunNote& note)
{
    const FileRun& run = note.run;
    if (!run.spins_stated || run.spins == run.last_hit_spins)
        return;
    if (run.hits == 0)
        write_run_line(out, run.name, formatted(encoded<"総回転数%lld（大当りなし）">, run.spins));
    else
        write_run_line(out, run.name,
                       formatted(encoded<"総回転数%lld（最後の大当りの後に%lld回）">, run.spins,
                                 run.spins - run.last_hit_spins));
}

// What it shares with the files before it, counted there, and a lap it repeats of itself.
void write_shared(std::FILE* out, const RunNote& note)
{
    const std::string& name = note.run.name;
    for (const SharedHits& shared : note.shared)
        write_run_line(out, name,
                       formatted(encoded<"大当り%lld回は%sと同じです（重ねて数えません）">,
                                 shared.hits, shared.with.c_str()));
    if (note.longer_than_cycle)
        write_run_line(out, name, encoded<"周期より長い実行です（一周分だけ数えます）">);
}

}  // namespace

void write_title(std::FILE* out, const Law& law)
{
    std::fprintf(out, encoded<"はまりの分布（当り確率1/%sの理論値と比較）\n">,
                 odds_text(law.odds).c_str());
    std::fputs("\n", out);
}

void write_stopped_note(std::FILE* out, bool stopped)
{
    if (stopped)
        std::fputs(encoded<"　読み込みを中断しました：ここまでに読んだはまりの集計です.\n">, out);
}

Count covered_spins(const Statistics& statistics, Count pooled_spins)
{
    return pooled_spins < 0 ? statistics.spins : pooled_spins;
}

void write_totals(std::FILE* out, const Statistics& statistics, Count spins)
{
    std::fprintf(out, encoded<"　はまり数：%lld\n">, statistics.intervals);
    std::fprintf(out, encoded<"　総回転数：%lld\n">, spins);
}

void write_runs(std::FILE* out, const std::vector<RunNote>& runs)
{
    for (const RunNote& note : runs) {
        write_run(out, note);
        write_stated_spins(out, note);
        write_shared(out, note);
    }
}
