#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/run_options.h"
#include "stat/replay/replay.h"

// Which run of which program a file is: every seed of both programs at first, narrowed as the
// file is read to the runs that wrote each of its lines so far. The tables made while building
// narrow them at the second interval, or at a brief file's first line, so that only the few runs
// left are replayed, each on the fastest kernel.
struct RunSearch {
    bool started = false;
    std::vector<Replay> runs;  // those that still fit
    // For a file that holds no hit, the runs of each program that fit without being replayed.
    std::array<Count, kProgramCount> runs_without_hits{};
    // After a list's first interval, the runs that begin with it are only counted in the tables,
    // a few hundred of them, until the second interval leaves one or two to replay.
    Count first_interval = 0;
};

// The next interval of a list or a table; false once no run fits. The one run left is kept as it
// was before an interval it does not fit.
bool follow_interval(RunSearch& search, Count interval);

// A brief file's first line: `spins` at the run's hit number `hits`, which the tables give for
// the 1000th hit of every run; false if no run fits. The runs are left at their starts, for the
// brief lines to be followed at the run's end (brief_pass.h).
bool start_brief_search(RunSearch& search, Count hits, Count spins);

// The run's end: `spins` spins made, with no hit after the last one followed. A run that ended at
// its last hit has no spins after it.
bool follow_run_end(RunSearch& search, Count spins);

// The totals of a brief run of fewer than 1000 hits, which has no brief line to narrow its seeds
// by: it is sought among all seeds while that takes at most kMostSpinsSoughtWithoutBriefLine
// spins, the spins, hits and longest interval of each compared.
enum class TotalsFit { fits, no_run, too_costly };
inline constexpr Count kMostSpinsSoughtWithoutBriefLine = Count{1} << 28;
TotalsFit follow_brief_totals(RunSearch& search, Count spins, Count hits, Count longest);

// How many runs the file may be, of both programs and of one.
Count runs_left(const RunSearch& search);
Count runs_left_of(const RunSearch& search, Program program);

// The end of the file: a list of one interval has its runs replayed, to be named.
void follow_search_end(RunSearch& search);

// The generator's outputs a run took from its seed to `state`, which it reached after `spins`
// spins; a run may take more than the cycle.
std::uint64_t outputs_to_state(const Replay& run, std::uint32_t state, Count spins);
