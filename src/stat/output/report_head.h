#pragma once
#include <cstdio>
#include <vector>

#include "stat/figures/law.h"
#include "stat/figures/statistics.h"
#include "stat/pool/run_pool.h"

// The head of the report: its title, whether the reading was stopped, the totals of the
// intervals read and the run of each file.

void write_title(std::FILE* out, const Law& law);
void write_stopped_note(std::FILE* out, bool stopped);
void write_totals(std::FILE* out, const Statistics& statistics);
void write_runs(std::FILE* out, const std::vector<RunNote>& runs);
