/*
 * Pins the random source and both lotteries to known numbers: raw outputs for given seeds, the
 * draw that rejects some of them, and the spins between hits that follow. Each check seeds its own
 * source, because taking an output moves that source on for later calls.
 */
#include "sim/random_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/lottery.h"
#include "sim/spin_kernel.h"

namespace {

std::vector<std::uint32_t> first_outputs(std::uint16_t seed, int count)
{
    RandomSource source;
    seed_random_source(source, seed);
    std::vector<std::uint32_t> outputs;
    for (int i = 0; i < count; ++i)
        outputs.push_back(next_output(source));
    return outputs;
}

template <class Lottery>
std::vector<Count> first_intervals(std::uint16_t seed, int hits)
{
    RandomSource source;
    seed_random_source(source, seed);
    HitList list;
    SpinBatch batch = spin_one_by_one<Lottery>(source, {1'000'000, hits}, list);
    EXPECT_EQ(hits, batch.hits);
    std::vector<Count> intervals;
    // spins_at holds spin numbers counted from 1 within the batch, so hits at 97 and 252 become
    // the intervals 97 and 155.
    for (int hit = 0; hit < batch.hits; ++hit)
        intervals.push_back(list.spins_at[hit] - (hit == 0 ? 0 : list.spins_at[hit - 1]));
    return intervals;
}

}  // namespace

TEST(RandomSource, GivesTheKnownSequenceForSeedsZeroAndOne)
{
    EXPECT_EQ((std::vector<std::uint32_t>{38, 7719, 21238, 2437, 8855}), first_outputs(0, 5));
    EXPECT_EQ((std::vector<std::uint32_t>{41, 18467, 6334, 26500, 19169}), first_outputs(1, 5));
}

TEST(RandomSource, DrawSkipsOutputsFrom32000Up)
{
    // Seed 9825's first two outputs are both 32000 or more.
    EXPECT_EQ((std::vector<std::uint32_t>{32122, 32316, 31314}), first_outputs(9825, 3));
    RandomSource source;
    seed_random_source(source, 9825);
    // 32122 and 32316 are passed over inside this one call, which returns the third output.
    EXPECT_EQ(31314u, draw(source));
    EXPECT_EQ(3374u, draw(source));
}

TEST(Lottery, EachEditionGivesItsKnownIntervalsForSeedOne)
{
    EXPECT_EQ((std::vector<Count>{97, 155, 135, 44, 424}),
              first_intervals<SingleStageLottery>(1, 5));
    EXPECT_EQ((std::vector<Count>{127, 46, 201, 78, 38}), first_intervals<TwoStageLottery>(1, 5));
}

TEST(Lottery, SpinBudgetStopsTheBatchOnItsLastSpin)
{
    RandomSource source;
    seed_random_source(source, 1);
    HitList list;
    SpinBatch batch = spin_one_by_one<SingleStageLottery>(source, {96, 5}, list);
    EXPECT_EQ(96, batch.spins);
    EXPECT_EQ(0, batch.hits);
    // The source carries on after spin 96, while spins_at counts from the start of each batch: the
    // hit on spin 97 is recorded as 1.
    batch = spin_one_by_one<SingleStageLottery>(source, {1, 5}, list);
    EXPECT_EQ(1, batch.spins);
    EXPECT_EQ(1, batch.hits);  // the 97th spin
    EXPECT_EQ(1, list.spins_at[0]);
}
