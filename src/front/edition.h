#pragma once
#include "common/palette.h"
#include "common/run_options.h"
#include "sim/random_source.h"
#include "sim/run.h"

// What tells the two programs apart; each program's main hands its own to the entry routine.
struct Edition {
    const char* program_name;  // as the usage text shows it
    const char* label;         // the edition in the banner, in the build's encoding
    Colour label_colour;
    // The run with this edition's lottery built in, so the spin loop has nothing to choose.
    void (*run)(const RunOptions& options, const PostHitHook& post_hit, RandomSource& source);
};
