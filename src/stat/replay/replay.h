#pragma once
#include <array>
#include <cstdint>

#include "common/run_options.h"
#include "sim/spin_kernel.h"

// A run of drawone or drawtwo made again from its seed by the programs' own lottery and kernels,
// hit by hit, so that a file can be held against what its program wrote.

enum class Program { drawone, drawtwo };
inline constexpr Program kPrograms[] = {Program::drawone, Program::drawtwo};
inline constexpr int kProgramCount = 2;

// The generator is seeded with the low 16 bits of -s, so these are all the runs there are.
using Seed = std::uint16_t;
inline constexpr int kSeedCount = 65536;

const char* program_name(Program program);
inline int program_index(Program program)
{
    return program == Program::drawone ? 0 : 1;
}

// The kernel drawstat spins every replay on, the fastest the processor runs: chosen once.
KernelPath replay_kernel();

// A batch of a replay spins at most this many spins, so that one batch never runs far past the
// hit or the place it is wanted for.
inline constexpr Count kMostSpinsPerReplayBatch = Count{1} << 24;

// The program's kernel on the given path.
SpinBatch spin_program(Program program, KernelPath path, RandomSource& source, BatchBudget budget,
                       HitList& hits);

// Spins `spins` spins on the fastest kernel, whatever they hit.
void spin_exactly(Program program, RandomSource& source, Count spins);

// A replay can take back its last hits, this many at most: a plain list may show where one run
// ends and the next begins only a few lines after it (file_replay.h).
inline constexpr int kHitsTakenBack = 3;

// Where a run stood at a hit: its spins and longest interval, and where the batch of that hit
// began.
struct HitPlace {
    Count spins = 0;
    Count longest = 0;
    Count spins_before_hit_batch = 0;
    std::uint32_t state_before_hit_batch = 0;
};

// A replayed run, read one hit at a time. It spins ahead in batches, small ones first, so that
// following a seed that soon turns out wrong costs little, and up to the kernel's largest.
struct Replay {
    Program program = Program::drawone;
    Seed seed = 0;
    KernelPath kernel = KernelPath::scalar;
    RandomSource source;
    HitList hits;
    SpinBatch batch;
    int next_hit = 0;      // the batch's first hit not yet taken
    int batches = 0;
    Count spins_before_batch = 0;
    std::uint32_t state_before_batch = 0;
    // The run up to its last hit taken, and where the batch of that hit began, from which the
    // state after any later spin before the next hit can be made again.
    Count spins = 0;
    Count hits_taken = 0;
    Count longest = 0;
    Count spins_before_hit_batch = 0;
    std::uint32_t state_before_hit_batch = 0;
    // The places at the hits before the last, each at its number of hits modulo kHitsTakenBack.
    std::array<HitPlace, kHitsTakenBack> places{};
};

Replay start_replay(Program program, Seed seed);
// The spins of the run at its next hit, which stays to be taken.
Count spins_at_next_hit(Replay& replay);
// Takes the next hit and returns its interval.
Count take_interval(Replay& replay);
// The interval of the hit `back` hits before the last one taken (0: the last), less than
// kHitsTakenBack back and no further than the run's first hit.
Count interval_taken(const Replay& replay, int back);
// Takes back the last `hits` hits taken, at most kHitsTakenBack since they were taken: the run
// stands at the hit before them, as if it had taken no more.
void take_back_hits(Replay& replay, int hits);
// Takes the next hit if its interval is `interval`; false, with nothing taken, if it is not.
bool take_interval_if(Replay& replay, Count interval);
// The generator's state once the run has made `spins` spins, no fewer than at its last hit taken
// and fewer than at its next.
std::uint32_t state_after_spins(const Replay& replay, Count spins);
