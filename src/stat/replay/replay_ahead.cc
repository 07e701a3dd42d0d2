#include "stat/replay/replay_ahead.h"

#include <algorithm>
#include <utility>

namespace {

// The largest block holds a few milliseconds of spinning, far more than starting a thread takes.
// The first ones are smaller, so that a file that ends soon waits little for a block it does not
// need, and they double up to it.
constexpr std::size_t kFirstHitsPerBlock = std::size_t{1} << 12;
constexpr std::size_t kMostHitsPerBlock = std::size_t{1} << 16;

Replay replay_block(Replay run, std::vector<Count>* block, std::size_t hits)
{
    block->resize(hits);
    for (Count& interval : *block)
        interval = take_interval(run);
    return run;
}

void replay_coming_block(ReplayAhead& ahead, const Replay& from)
{
    ahead.coming_hits = ahead.coming_hits == 0 ? kFirstHitsPerBlock
                                               : std::min(2 * ahead.coming_hits, kMostHitsPerBlock);
    ahead.filling =
        std::async(std::launch::async, replay_block, from, &ahead.coming, ahead.coming_hits);
}

}  // namespace

void start_replay_ahead(ReplayAhead& ahead, const Replay& run)
{
    ahead.block_start = run;
    ahead.block.clear();
    ahead.compared = 0;
    ahead.coming_start = run;
    ahead.coming_hits = 0;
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

Replay stop_replay_ahead(ReplayAhead& ahead)
{
    if (ahead.filling.valid())
        ahead.filling.wait();
    Replay run = ahead.block_start;
    for (std::size_t hit = 0; hit < ahead.compared; ++hit)
        take_interval(run);
    return run;
}
