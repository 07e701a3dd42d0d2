#pragma once
#include <array>
#include <optional>
#include <vector>

#include "common/count.h"
#include "stat/figures/law.h"
#include "stat/figures/seed_days.h"
#include "stat/pool/run_pool.h"

// A day of N spins that starts with a fresh run, as the report's day table answers it: by the
// law, exactly; at the programs' odds, by each program over its 65,536 seeds, each seed one day
// (the run `drawone -sS -nN`), as shares of those days; and where each file's first N spins fall
// among them. A dry spell counts the spins since the day's start or the last hit, the hitting
// spin included, and the one still open at the day's end counts the spins it has reached.

// The shares of days whose hits the table gives as points: 5 % of the days have at most the
// first point, half the second, 95 % the third.
inline constexpr std::array<double, 3> kDayHitsShares = {0.05, 0.5, 0.95};

// A column of the table: the law's chances, or the shares of the seeds' days.
struct DayColumn {
    double without_hit = 0;
    double mean_hits = 0;
    std::array<Count, kDayHitsShares.size()> hits_points{};
    std::vector<double> spell_at_least = {};  // a dry spell of at least each tail row's length
};

// What the files are to the day: none read (the table alone), files whose runs were not
// replayed, whose first spins are not known apart from their intervals' order, or named runs.
enum class DayFileRuns { none_read, not_replayed, replayed };

enum class DayPlacement { placed, run_too_short, seed_unknown, no_results };

// A file's first N spins, those of its run made again from its seed, and the share of days with
// as few hits and with as long a dry spell: by the law, and over the seeds of the file's program
// when they are counted.
struct FileDay {
    FileRun run;
    DayPlacement placement = DayPlacement::seed_unknown;
    Count hits = 0;
    Count longest = 0;
    double law_at_most_hits = 0;
    double law_spell_at_least = 0;
    std::optional<double> seeds_at_most_hits = {};
    std::optional<double> seeds_spell_at_least = {};
};

struct DayFigures {
    Count spins = 0;
    double odds = 0;
    std::vector<Count> tails = {};  // the tail rows' lengths, in increasing order
    DayColumn law;
    // Only at the programs' odds are the seeds' days the same question as the law's.
    bool seeds_counted = false;
    std::array<DayColumn, kProgramCount> seeds = {};  // by program, when counted
    DayFileRuns file_runs = DayFileRuns::none_read;
    std::vector<FileDay> files = {};  // of named runs, in the order read
};

// The table's figures, with the rows of the report's tail (the usual lengths and the named ones);
// `runs` are the files' notes when they were replayed. The seeds' days are counted one program
// at a time, over a lap of its hits spun here.
DayFigures compute_day_figures(const Law& law, Count spins, const std::vector<Count>& named_tails,
                               DayFileRuns file_runs, const std::vector<RunNote>& runs);

// A run's first `spins` spins, made again from its seed: its hits and its longest dry spell.
struct RunDay {
    Count hits = 0;
    Count longest = 0;
};
RunDay first_spins_of_run(Program program, Seed seed, Count spins);
