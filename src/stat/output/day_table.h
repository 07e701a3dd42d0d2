#pragma once
#include <cstdio>

#include "stat/figures/day_figures.h"

// The day's table, a section of the report or alone: for a day of N spins that starts with a
// fresh run, the chance of no hit, the hits one may expect and the chance of each tail row's dry
// spell, by the law beside the shares of the programs' seeds' days; then where each file's first
// N spins fall among the days. One table, its columns the law's and each program's, within 80
// columns.
void write_day_table(std::FILE* out, const DayFigures& figures);
