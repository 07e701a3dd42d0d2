#pragma once
#include <cstddef>
#include <future>
#include <vector>

#include "stat/replay/replay.h"

// A run that a long file has been narrowed to, replayed in a thread of its own a block of hits
// ahead of the reading: the reading then only compares each interval with the one replayed, and
// the time of a long file is that of reading it, not of reading it and spinning its run after.
struct ReplayAhead {
    Replay block_start;         // the run where `block` begins
    std::vector<Count> block;   // its intervals, compared up to `compared`
    std::size_t compared = 0;
    Replay coming_start;        // and where the block after begins,
    std::vector<Count> coming;  // which is being replayed
    std::future<Replay> filling;  // to the run where it ends
    std::size_t coming_hits = 0;  // the blocks grow to the largest
};

// Starts replaying ahead from `run`.
void start_replay_ahead(ReplayAhead& ahead, const Replay& run);

void take_next_block(ReplayAhead& ahead);

// Whether the run's next interval is `interval`, which is then taken; the run stays before one it
// does not fit.
inline bool next_interval_is(ReplayAhead& ahead, Count interval)
{
    if (ahead.compared == ahead.block.size())
        take_next_block(ahead);
    if (ahead.block[ahead.compared] != interval)
        return false;
    ++ahead.compared;
    return true;
}

// Stops replaying ahead: the run as far as the intervals compared.
Replay stop_replay_ahead(ReplayAhead& ahead);
