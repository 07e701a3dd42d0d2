/*
 * Remakes a run from its seed by spinning batches ahead and handing out their hits one at a time.
 * Peeking at the next hit spins a batch whenever the current one has none left, and taking it
 * moves the run there. The generator thus stands at the end of a batch, usually past the run, so a
 * state in between is made again from a batch's saved start. Hits are counted from the start of
 * their batch and the run from its seed, with `spins_before_batch` joining the two.
 */
#include "stat/replay/replay.h"

#include <algorithm>

#include "sim/lottery.h"

namespace {

// A batch of the replay first asks for this many hits, then twice as many each time.
constexpr int kFirstBatchHits = 2;

int batch_hit_budget(int batches)
{
    // Batch 0 asks for 2 hits, batch 3 for 16 and batch 7 for 256, within the kernel's most. The
    // test for 8 also keeps the shift from overflowing as `batches` grows.
    return batches >= 8 ? kMostHitsPerBatch : std::min(kMostHitsPerBatch, kFirstBatchHits << batches);
}

void spin_next_batch(Replay& replay)
{
    // The old batch's spins and end state must be saved before `spin_program` replaces both.
    replay.spins_before_batch += replay.batch.spins;
    replay.state_before_batch = replay.source.state;
    BatchBudget budget{kMostSpinsPerReplayBatch, batch_hit_budget(replay.batches++)};
    replay.batch = spin_program(replay.program, replay.kernel, replay.source, budget, replay.hits);
    replay.next_hit = 0;
}

std::size_t place_slot(Count hits)
{
    return static_cast<std::size_t>(hits % kHitsTakenBack);
}

// The run's spins at its hit `hits`, one of the last kHitsTakenBack + 1.
Count spins_at_hit(const Replay& replay, Count hits)
{
    // The hit the run stands at is not among the places until the next one is taken. After 5 hits
    // they hold hits 4, 3 and 2, in slots 1, 0 and 2.
    return hits == replay.hits_taken ? replay.spins : replay.places[place_slot(hits)].spins;
}

}  // namespace

KernelPath replay_kernel()
{
    // Initialised once even when the threads of a lap get here together.
    static const KernelPath kernel = kernel_path_for_run();
    return kernel;
}

const char* program_name(Program program)
{
    // These names also become part of identifiers in the generated tables, so they must stay valid
    // in one.
    return program == Program::drawone ? "drawone" : "drawtwo";
}

SpinBatch spin_program(Program program, KernelPath path, RandomSource& source, BatchBudget budget,
                       HitList& hits)
{
    if (program == Program::drawone)
        return spin_batch<SingleStageLottery>(path, source, budget, hits);
    return spin_batch<TwoStageLottery>(path, source, budget, hits);
}

void spin_exactly(Program program, RandomSource& source, Count spins)
{
    HitList hits;
    while (spins > 0) {
        BatchBudget budget{std::min(spins, kMostSpinsPerReplayBatch), kMostHitsPerBatch};
        // A batch may stop early at its most hits, so the spins it made are subtracted, not those
        // asked for.
        spins -= spin_program(program, replay_kernel(), source, budget, hits).spins;
    }
}

Replay start_replay(Program program, Seed seed)
{
    Replay replay;
    replay.program = program;
    replay.seed = seed;
    replay.kernel = replay_kernel();
    seed_random_source(replay.source, seed);
    replay.state_before_batch = replay.source.state;
    // Lets `state_after_spins` work before the first hit, counting from the seed itself.
    replay.state_before_hit_batch = replay.source.state;
    return replay;
}

Count spins_at_next_hit(Replay& replay)
{
    // A loop, since a batch can use up its spins without a hit.
    while (replay.next_hit == replay.batch.hits)
        spin_next_batch(replay);
    return replay.spins_before_batch + replay.hits.spins_at[replay.next_hit];
}

Count take_interval(Replay& replay)
{
    Count spins = spins_at_next_hit(replay);
    Count interval = spins - replay.spins;
    // Saves where the run stands before it moves, under its old number of hits, over the place
    // kHitsTakenBack hits older.
    replay.places[place_slot(replay.hits_taken)] = {replay.spins, replay.longest,
                                                    replay.spins_before_hit_batch,
                                                    replay.state_before_hit_batch};
    ++replay.next_hit;
    ++replay.hits_taken;
    replay.spins = spins;
    replay.longest = std::max(replay.longest, interval);
    // Kept apart from `spins_before_batch`, which moves on when a later peek spins another batch.
    replay.spins_before_hit_batch = replay.spins_before_batch;
    replay.state_before_hit_batch = replay.state_before_batch;
    return interval;
}

Count interval_taken(const Replay& replay, int back)
{
    Count hit = replay.hits_taken - back;
    // At `back` 2 after 5 hits this is hit 3 less hit 2, the oldest place still held.
    return spins_at_hit(replay, hit) - spins_at_hit(replay, hit - 1);
}

// The batches are spun again from that of the hit the run now stands at, past the hits up to it.
void take_back_hits(Replay& replay, int hits)
{
    replay.hits_taken -= hits;
    // `hits` must be at least 1, as the slot for the current hit still holds an older place.
    const HitPlace& place = replay.places[place_slot(replay.hits_taken)];
    replay.spins = place.spins;
    replay.longest = place.longest;
    replay.spins_before_hit_batch = place.spins_before_hit_batch;
    replay.state_before_hit_batch = place.state_before_hit_batch;
    replay.source.state = place.state_before_hit_batch;
    replay.spins_before_batch = place.spins_before_hit_batch;
    replay.state_before_batch = place.state_before_hit_batch;
    // With an empty batch, the next one adds no spins to the restored start and begins from the
    // restored state.
    replay.batch = {};
    replay.next_hit = 0;
    // If the batch began at 300 and the run stands at 400, hits at 350 and 400 are passed and one
    // at 900 is next.
    while (spins_at_next_hit(replay) <= replay.spins)
        ++replay.next_hit;
}

bool take_interval_if(Replay& replay, Count interval)
{
    if (spins_at_next_hit(replay) - replay.spins != interval)
        return false;
    take_interval(replay);
    return true;
}

std::uint32_t state_after_spins(const Replay& replay, Count spins)
{
    RandomSource source{replay.state_before_hit_batch};
    // With that batch begun at 300, the state after 450 spins takes 150 from its start. The source
    // is a copy, so the replay stays where it is.
    spin_exactly(replay.program, source, spins - replay.spins_before_hit_batch);
    return source.state;
}
