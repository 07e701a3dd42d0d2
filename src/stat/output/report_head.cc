#include "stat/output/report_head.h"

#include "common/text_encoding.h"
#include "stat/output/text_cells.h"
#include "stat/replay/cycle.h"

namespace {

// Each file's run in a form that makes it again, and the share of the generator's cycle it
// took; a run is the program's from the seed on, whatever the -s that made it modulo 65536.
void write_run(std::FILE* out, const RunNote& note)
{
    const FileRun& run = note.run;
    if (!note.same_as.empty()) {
        std::fprintf(out, encoded<"　実行：%s　%sと同じ実行です（大当り%lld回、重ねて数えません）\n">,
                     run.name.c_str(), note.same_as.c_str(), note.hits);
        return;
    }
    if (run.runs != 1) {
        std::fprintf(out, encoded<"　実行：%s　%lld通りの種に合います\n">, run.name.c_str(),
                     run.runs);
        return;
    }
    double share = static_cast<double>(run.outputs) / static_cast<double>(kCycleLength) * kPercent;
    std::fprintf(out,
                 run.intervals_replayed ? encoded<"　実行：%s　%s -s%u（周期の%.6f%%、はまりは再生）\n">
                                        : encoded<"　実行：%s　%s -s%u（周期の%.6f%%）\n">,
                 run.name.c_str(), program_name(run.program), static_cast<unsigned>(run.seed),
                 share);
}

// The spins its file states where they go on past its last hit: those after it, which no interval
// holds, are counted in the report's total all the same.
void write_stated_spins(std::FILE* out, const RunNote& note)
{
    const FileRun& run = note.run;
    if (run.spins_stated && run.spins > run.last_hit_spins)
        std::fprintf(out, encoded<"　実行：%s　総回転数%lld（最後の大当りの後に%lld回）\n">,
                     run.name.c_str(), run.spins, run.spins - run.last_hit_spins);
}

// What it shares with the files before it, counted there, and a lap it repeats of itself.
void write_shared(std::FILE* out, const RunNote& note)
{
    const char* name = note.run.name.c_str();
    for (const SharedHits& shared : note.shared)
        std::fprintf(out, encoded<"　実行：%s　大当り%lld回は%sと同じです（重ねて数えません）\n">,
                     name, shared.hits, shared.with.c_str());
    if (note.longer_than_cycle)
        std::fprintf(out, encoded<"　実行：%s　周期より長い実行です（一周分だけ数えます）\n">, name);
}

}  // namespace

void write_title(std::FILE* out, const Law& law)
{
    std::fprintf(out, encoded<"はまりの分布（当り確率1/%lldの理論値と比較）\n">, law.odds);
    std::fputs("\n", out);
}

void write_stopped_note(std::FILE* out, bool stopped)
{
    if (stopped)
        std::fputs(encoded<"　読み込みを中断しました：ここまでに読んだはまりの集計です.\n">, out);
}

void write_totals(std::FILE* out, const Statistics& statistics, Count spins)
{
    std::fprintf(out, encoded<"　はまり数：%lld\n">, statistics.intervals);
    std::fprintf(out, encoded<"　総回転数：%lld\n">, spins < 0 ? statistics.spins : spins);
}

void write_runs(std::FILE* out, const std::vector<RunNote>& runs)
{
    for (const RunNote& note : runs) {
        write_run(out, note);
        write_stated_spins(out, note);
        write_shared(out, note);
    }
}
