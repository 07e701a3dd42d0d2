#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/pool/run_pool.h"

// The head of the report: its title, whether the reading was stopped, the totals of the
// intervals read and the run of each file.

void write_title(std::FILE* out, const Law& law);
void write_stopped_note(std::FILE* out, bool stopped);
// The spins the files' runs cover, as pooled (-1 where the pool did not say): those of the
// intervals, and those after each run's last hit that its file states.
Count covered_spins(const Statistics& statistics, Count pooled_spins);
// The intervals and the spins they were read with, as covered_spins gives them.
void write_totals(std::FILE* out, const Statistics& statistics, Count spins);
void write_runs(std::FILE* out, const std::vector<RunNote>& runs);
// A named run as the run lines name it, the command that writes its file again (or would, but for
// what the line after it says); and its first `spins` spins, which the command plays as a day.
std::string run_command(const FileRun& run);
std::string day_command(const FileRun& run, Count spins);
