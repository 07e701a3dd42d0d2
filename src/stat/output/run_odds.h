#pragma once
#include <cstdio>

#include "stat/figures/law.h"
#include "stat/output/text_cells.h"

// The odds a sample shows, written the player's way: 1/x for its hits over its spins (those after
// the last hits that its files state included, as covered_spins counts them), with the odds at
// either end of the exact 95 % interval of the chance of a hit, and whether the law's odds lie
// inside it; for the sample named (none for a report of one).
void write_run_odds(std::FILE* out, const Law& law, const Heading& sample_name,
                    Count hits, Count spins);
