#include "stat/output/day_table.h"

#include <array>
#include <cstddef>
#include <string>

#include "common/text_encoding.h"
#include "stat/output/report_head.h"
#include "stat/output/text_cells.h"
#include "stat/replay/replay.h"

namespace {

// As wide as the label of a dry spell as long as the longest day, はまり10000000回以上の日.
constexpr int kDayLabelWidth = 24;
constexpr int kDayColumnWidth = 13;

// The law's column, then each program's.
constexpr std::size_t kLawColumn = 0;
using DayCells = std::array<Heading, 1 + kProgramCount>;

std::size_t program_column(Program program)
{
    return 1 + static_cast<std::size_t>(program_index(program));
}

// A share in the tail table's form. A chance that is neither none nor certain never reads as
// either: the law's chance of no hit in a day of a few thousand spins is a few in ten million.
Heading chance_cell(double chance)
{
    std::string text = share_text(chance);
    if (chance > 0 && text == "0.000%")
        return figure_cell("0.001%") + heading<"未満">();
    if (chance < 1 && text == "100.000%")
        return figure_cell("99.999%") + heading<"超">();
    return figure_cell(text);
}

// The row's label padded to its column, the cells right-aligned in theirs.
void write_row(std::FILE* out, const Heading& label, const DayCells& cells)
{
    std::string line = label.text;
    if (label.width < kDayLabelWidth)
        line.append(static_cast<std::size_t>(kDayLabelWidth - label.width), ' ');
    for (const Heading& cell : cells)
        append_cell(line, cell, kDayColumnWidth);
    write_trimmed(out, line);
}

Heading at_most_hits_label(Count hits)
{
    return heading<"当り">() + figure_cell(formatted("%lld", hits)) + heading<"回以下の日">();
}

Heading spell_label(Count spins)
{
    return heading<"はまり">() + figure_cell(formatted("%lld", spins)) + heading<"回以上の日">();
}

void write_header(std::FILE* out, bool seeds_counted)
{
    std::string line(static_cast<std::size_t>(kDayLabelWidth), ' ');
    append_cell(line, heading<"理論">(), kDayColumnWidth);
    if (seeds_counted)
        for (Program program : kPrograms)
            append_cell(line, std::string(program_name(program)), kDayColumnWidth);
    write_line(out, line);
}

// What the day is, and what the programs' columns are or why they are left out.
void write_notes(std::FILE* out, const DayFigures& figures)
{
    std::fprintf(out, encoded<"　1日＝新しく始めた実行の最初の%lld回転（終わりに続くはまりも数えます）\n">,
                 figures.spins);
    if (figures.seeds_counted)
        std::fprintf(out, encoded<"　drawone・drawtwo＝種%d通りの1日（-sS -n%lld、S＝0から%d）の割合\n">,
                     kSeedCount, figures.spins, kSeedCount - 1);
    else
        std::fprintf(out, encoded<"　drawone・drawtwoの種の1日は、その当り確率1/%sのときだけ出します.\n">,
                     odds_text(kProgramsOdds).c_str());
}

// Each cell of a row from its column, the law's and each program's when counted.
template <class Cell>
DayCells cells_of(const DayFigures& figures, Cell cell)
{
    DayCells cells;
    cells[kLawColumn] = cell(figures.law);
    if (figures.seeds_counted)
        for (Program program : kPrograms)
            cells[program_column(program)] =
                cell(figures.seeds[static_cast<std::size_t>(program_index(program))]);
    return cells;
}

void write_rows(std::FILE* out, const DayFigures& figures)
{
    write_row(out, heading<"当りなしの日">(),
              cells_of(figures, [](const DayColumn& c) { return chance_cell(c.without_hit); }));
    write_row(out, heading<"当り回数の平均">(),
              cells_of(figures, [](const DayColumn& c) {
                  return figure_cell(formatted("%.2f", c.mean_hits));
              }));
    const Heading point_labels[kDayHitsShares.size()] = {
        heading<"当り回数の5%点">(), heading<"当り回数の50%点">(), heading<"当り回数の95%点">()};
    for (std::size_t i = 0; i < kDayHitsShares.size(); ++i)
        write_row(out, point_labels[i], cells_of(figures, [&](const DayColumn& c) {
                      return figure_cell(formatted("%lld", c.hits_points[i]));
                  }));
    for (std::size_t i = 0; i < figures.tails.size(); ++i)
        write_row(out, spell_label(figures.tails[i]), cells_of(figures, [&](const DayColumn& c) {
                      return chance_cell(c.spell_at_least[i]);
                  }));
}

// A file's day: what it held, then the share of days with as few hits and as long a spell, in
// the law's column and its program's. The day is named as the command that plays it, its run's
// first spins, which says it is the day; a run too short for one, as the run lines name it.
void write_file_day(std::FILE* out, const FileDay& file, Count spins)
{
    const FileRun& run = file.run;
    const char* name = run.name.c_str();
    switch (file.placement) {
    case DayPlacement::seed_unknown:
        std::fprintf(out, encoded<"　%s：種が一つに決まらないので、1日は出しません.\n">, name);
        return;
    case DayPlacement::no_results:
        std::fprintf(out, encoded<"　%s：使える結果の行がないので、1日は出しません.\n">, name);
        return;
    case DayPlacement::run_too_short:
        std::fprintf(out, encoded<"　%s（%s）：%lld回転で、1日の%lld回転に足りません.\n">, name,
                     run_command(run).c_str(), run.spins, spins);
        return;
    case DayPlacement::placed:
        break;
    }
    std::fprintf(out, encoded<"　%s（%s）：当り%lld回、最長のはまり%lld回\n">, name,
                 day_command(run, spins).c_str(), file.hits, file.longest);
    DayCells hits;
    DayCells spell;
    hits[kLawColumn] = chance_cell(file.law_at_most_hits);
    spell[kLawColumn] = chance_cell(file.law_spell_at_least);
    if (file.seeds_at_most_hits && file.seeds_spell_at_least) {
        hits[program_column(run.program)] = chance_cell(*file.seeds_at_most_hits);
        spell[program_column(run.program)] = chance_cell(*file.seeds_spell_at_least);
    }
    write_row(out, at_most_hits_label(file.hits), hits);
    write_row(out, spell_label(file.longest), spell);
}

void write_file_days(std::FILE* out, const DayFigures& figures)
{
    switch (figures.file_runs) {
    case DayFileRuns::none_read:
        return;
    case DayFileRuns::not_replayed:
        std::fputs("\n", out);
        std::fputs(encoded<"　実行を再生しないので、ファイルの1日は出しません.\n">, out);
        return;
    case DayFileRuns::replayed:
        break;
    }
    for (const FileDay& file : figures.files) {
        std::fputs("\n", out);
        write_file_day(out, file, figures.spins);
    }
}

}  // namespace

void write_day_table(std::FILE* out, const DayFigures& figures)
{
    std::fprintf(out, encoded<"1日%lld回転の当りとはまり（当り確率1/%s）\n">,
                 figures.spins, odds_text(figures.odds).c_str());
    std::fputs("\n", out);
    write_notes(out, figures);
    std::fputs("\n", out);
    write_header(out, figures.seeds_counted);
    write_rows(out, figures);
    write_file_days(out, figures);
}
