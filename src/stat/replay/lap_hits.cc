#include "stat/replay/lap_hits.h"

#include <algorithm>
#include <functional>
#include <future>
#include <numeric>
#include <thread>

#include "stat/replay/cycle.h"

namespace {

// The stretches between seeds are independent, since each begins at a spin boundary, so the lap
// is cut into this many runs of them at most, one a thread.
constexpr unsigned kMostThreads = 8;
// Both programs hit once in 200 spins, a spin takes an output or more, and the stretches are
// long: room for this many hits an output, and a little more, holds a stretch's hits.
constexpr std::uint64_t kFewestOutputsPerHit = 200;
constexpr std::size_t kSpareHits = 4096;

// The seeds in the order of their places on the cycle, and those places.
struct SeedPlaces {
    std::vector<Seed> seeds;
    std::vector<std::uint64_t> positions;
};

SeedPlaces seeds_in_cycle_order()
{
    std::vector<std::uint64_t> by_seed(kSeedCount);
    for (int seed = 0; seed < kSeedCount; ++seed)
        by_seed[static_cast<std::size_t>(seed)] = cycle_position(static_cast<std::uint32_t>(seed));
    SeedPlaces places;
    places.seeds.resize(kSeedCount);
    std::iota(places.seeds.begin(), places.seeds.end(), Seed{0});
    std::sort(places.seeds.begin(), places.seeds.end(),
              [&](Seed a, Seed b) { return by_seed[a] < by_seed[b]; });
    for (Seed seed : places.seeds)
        places.positions.push_back(by_seed[seed]);
    return places;
}

// The outputs from the place of the seed `index` places on the cycle to the next seed's.
std::uint64_t outputs_to_next_seed(const SeedPlaces& places, std::size_t index)
{
    return cycle_distance(places.positions[index], places.positions[(index + 1) % kSeedCount]);
}

// Part of the lap, from one seed's place to another's, counted from its own start.
struct Stretch {
    Count spins = 0;
    std::vector<std::uint32_t> spins_at;     // at each hit
    std::vector<std::uint32_t> seed_starts;  // before each seed's first spin, in cycle order
};

// A spin takes at least one output, and on average at most 1.08 (drawtwo's second draws and the
// outputs drawn again), so a batch of this many spins stops short of a place `rest` outputs ahead
// but close to it, unless it is only a few outputs ahead.
Count spins_toward(std::uint64_t rest, Count most)
{
    return std::clamp(static_cast<Count>(rest * 10 / 11), Count{1}, most);
}

// Spins from the place `state` to the next seed's, `outputs` outputs on: a place where a spin
// ends, which a batch that ends past it is spun again, shorter, to reach. A single spin never ends
// past it.
void spin_to_next_seed(Program program, std::uint32_t state,
                       std::uint64_t outputs, Stretch& stretch)
{
    RandomSource source{state};
    const std::uint64_t start = cycle_position(state);
    std::uint64_t travelled = 0;
    Count most_spins = kMostSpinsPerReplayBatch;
    HitList hits;
    while (travelled < outputs) {
        const RandomSource before = source;
        BatchBudget budget{spins_toward(outputs - travelled, most_spins), kMostHitsPerBatch};
        SpinBatch batch = spin_program(program, replay_kernel(), source, budget, hits);
        std::uint64_t reached = cycle_distance(start, cycle_position(source.state));
        if (reached > outputs) {
            source = before;
            most_spins = std::max(Count{1}, budget.spins / 2);
            continue;
        }
        for (int hit = 0; hit < batch.hits; ++hit) {
            Count spins = stretch.spins + hits.spins_at[hit];
            stretch.spins_at.push_back(static_cast<std::uint32_t>(spins));
        }
        stretch.spins += batch.spins;
        travelled = reached;
    }
}

// The stretch from the seed `first` places on the cycle to the seed `end` places on.
Stretch spin_stretch(Program program, const SeedPlaces& places, std::size_t first, std::size_t end)
{
    std::uint64_t outputs = 0;
    for (std::size_t index = first; index < end; ++index)
        outputs += outputs_to_next_seed(places, index);
    Stretch stretch;
    stretch.spins_at.reserve(outputs / kFewestOutputsPerHit + kSpareHits);
    for (std::size_t index = first; index < end; ++index) {
        stretch.seed_starts.push_back(static_cast<std::uint32_t>(stretch.spins));
        RandomSource source;
        seed_random_source(source, places.seeds[index]);
        spin_to_next_seed(program, source.state, outputs_to_next_seed(places, index),
                          stretch);
    }
    return stretch;
}

unsigned thread_count()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

}  // namespace

LapHits spin_lap_hits(Program program)
{
    const SeedPlaces places = seeds_in_cycle_order();
    const std::size_t threads = thread_count();
    std::vector<std::future<Stretch>> spinning;
    for (std::size_t part = 0; part < threads; ++part)
        spinning.push_back(std::async(std::launch::async, spin_stretch, program, std::cref(places),
                                      kSeedCount * part / threads,
                                      kSeedCount * (part + 1) / threads));
    std::vector<Stretch> stretches;
    std::size_t hits = 0;
    for (std::future<Stretch>& stretch : spinning) {
        stretches.push_back(stretch.get());
        hits += stretches.back().spins_at.size();
    }
    LapHits lap;
    lap.program = program;
    lap.spins_at.reserve(hits);
    lap.seed_starts.resize(kSeedCount);
    std::size_t index = 0;
    for (Stretch& stretch : stretches) {
        for (std::uint32_t spins : stretch.spins_at)
            lap.spins_at.push_back(static_cast<std::uint32_t>(lap.spins + spins));
        for (std::uint32_t start : stretch.seed_starts)
            lap.seed_starts[places.seeds[index++]] = static_cast<std::uint32_t>(lap.spins + start);
        lap.spins += stretch.spins;
        stretch = Stretch{};
    }
    return lap;
}
