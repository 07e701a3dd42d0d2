#pragma once
#include <string>
#include <vector>

#include "common/count.h"
#include "stat/figures/law.h"

// The settings of a drawstat run.
struct StatOptions {
    double odds = kProgramsOdds;                // --odds: the law is p = 1/odds
    std::vector<Count> tails;                   // --tail: dry spells the user names, as given
    bool histogram = false;                     // --histogram: the table instead of the report
    Count bin_width = 0;                        // --bin-width: the table's bins; 0 when not given
    bool text_plot = true;                      // --no-plot leaves the report's histogram out
    bool numbers = false;                       // --numbers: one interval a line, nothing else
    const char* svg_path = nullptr;             // --svg: also draw the plot into this file
    bool replay = true;                         // --no-replay: the lines' own checks only
    Count day_spins = 0;                        // --day: the spins of a day to answer for; 0: none
    std::vector<const char*> files;             // none: standard input
    // --compare: the files of the first sample; the other files are the second. Empty when no
    // comparison is asked for.
    std::vector<const char*> compared_files;
};

enum class StatRequest { run, help, version, bad_command_line };

struct StatCommandLine {
    StatOptions options;
    StatRequest request = StatRequest::run;
    std::string error;  // for a bad command line, the message without the program's name
};

// The odds accepted, in steps of the last decimal: from 1.0001, a hit on nearly every spin, to the
// largest, far beyond any machine and small enough that every quantile and bin edge of the law
// stays well inside 64 bits.
inline constexpr Count kLargestOdds = 1'000'000'000;
inline constexpr const char* kSmallestOddsText = "1.0001";
// The longest dry spell --tail takes: beyond any interval the programs can print in a cell.
inline constexpr Count kLongestTail = 1'000'000'000'000;
// The widest bin --bin-width takes, for the same reason.
inline constexpr Count kWidestBin = kLongestTail;
// The longest day --day takes: years of a player's days, well inside a lap of the cycle, which a
// seed's day must not pass, and short enough for the law's dry-spell recursion, whose time grows
// with the day, to answer within a second or so.
inline constexpr Count kLongestDay = 10'000'000;

// Reads the command line in the GNU way: long options in any order among the files, "--" ends
// them, and an option may be shortened while it stays unambiguous.
StatCommandLine read_stat_command_line(int argc, char** argv);

// The usage text, for --help and after a bad command line, in the build's encoding.
extern const char* const kStatUsage;
