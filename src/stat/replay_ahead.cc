/*
 * Fills one block of a run's intervals on another thread while the block before it is in use,
 * keeping the run's state at the start of both.
 */
#include "stat/replay_ahead.h"

#include <utility>

namespace {

// A block holds a few milliseconds of spinning, far more than starting a thread takes.
constexpr std::size_t kHitsPerBlock = std::size_t{1} << 16;

Replay replay_block(Replay run, std::vector<Count>* block)
{
    block->resize(kHitsPerBlock);
    for (Count& interval : *block)
        interval = take_interval(run);
    return run;
}

void replay_coming_block(ReplayAhead& ahead, const Replay& from)
{
    // The thread writes through this pointer, so `ahead` must stay in place and `coming` untouched
    // until `filling` is ready.
    ahead.filling = std::async(std::launch::async, replay_block, from, &ahead.coming);
}

}  // namespace

void start_replay_ahead(ReplayAhead& ahead, const Replay& run)
{
    ahead.block_start = run;
    ahead.block.clear();
    ahead.compared = 0;
    ahead.coming_start = run;
    replay_coming_block(ahead, run);
}

void take_next_block(ReplayAhead& ahead)
{
    Replay after_coming = ahead.filling.get();
    std::swap(ahead.block, ahead.coming);
    ahead.compared = 0;
    ahead.block_start = std::move(ahead.coming_start);
    ahead.coming_start = std::move(after_coming);
    replay_coming_block(ahead, ahead.coming_start);
}

// No state is kept within a block, so the run is replayed from its start: with `compared` at 3,
// three intervals are taken again.
Replay stop_replay_ahead(ReplayAhead& ahead)
{
    if (ahead.filling.valid())
        ahead.filling.wait();
    Replay run = ahead.block_start;
    for (std::size_t hit = 0; hit < ahead.compared; ++hit)
        take_interval(run);
    return run;
}
