#include "sim/spin_kernel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Every kernel the processor runs is checked against the spin loop written out plainly here,
// from the generator's own numbers, one output at a time.

namespace {

std::uint32_t reference_output(std::uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFF;
}

std::uint32_t reference_draw(std::uint32_t& state)
{
    std::uint32_t value = reference_output(state);
    while (value >= 32000)
        value = reference_output(state);
    return value;
}

bool reference_spin(SingleStageLottery, std::uint32_t& state)
{
    return reference_draw(state) % 200 == 33;
}

bool reference_spin(TwoStageLottery, std::uint32_t& state)
{
    return reference_draw(state) % 20 == 7 && reference_draw(state) % 10 == 7;
}

// What a batch made: its spins, the spins at each hit, and the generator state after it.
struct Batch {
    Count spins = 0;
    std::vector<Count> spins_at_hits;
    std::uint32_t state = 0;
};

template <class Lottery>
Batch reference_batch(std::uint32_t state, BatchBudget budget)
{
    Batch batch;
    while (batch.spins != budget.spins) {
        ++batch.spins;
        if (reference_spin(Lottery{}, state)) {
            batch.spins_at_hits.push_back(batch.spins);
            if (static_cast<int>(batch.spins_at_hits.size()) == budget.hits)
                break;
        }
    }
    batch.state = state;
    return batch;
}

template <class Lottery>
Batch kernel_batch(KernelPath path, std::uint32_t state, BatchBudget budget)
{
    RandomSource source{state};
    HitList list;
    SpinBatch made = spin_batch<Lottery>(path, source, budget, list);
    Batch batch;
    batch.spins = made.spins;
    batch.spins_at_hits.assign(list.spins_at, list.spins_at + made.hits);
    batch.state = source.state;
    return batch;
}

constexpr Count kLongBatch = Count{1} << 22;

// What each output from a state is, as the plain loop consumes them.
enum class Role { rejected, spin, first_stage_pass, second_draw, hit };

struct Output {
    Role role;
    std::uint32_t value;
};

// Three blocks of 64, far enough for every case below.
constexpr std::size_t kOutputsLookedAt = 3 * 64;

template <class Lottery>
std::vector<Output> reference_outputs(std::uint32_t state)
{
    std::vector<Output> outputs;
    bool second_due = false;
    while (outputs.size() < kOutputsLookedAt) {
        std::uint32_t value = reference_output(state);
        Role role;
        if (value >= 32000) {
            role = Role::rejected;
        } else if (second_due) {
            second_due = false;
            role = value % 10 == 7 ? Role::hit : Role::second_draw;
        } else if (std::is_same_v<Lottery, SingleStageLottery>) {
            role = value % 200 == 33 ? Role::hit : Role::spin;
        } else {
            second_due = value % 20 == 7;
            role = second_due ? Role::first_stage_pass : Role::spin;
        }
        outputs.push_back({role, value});
    }
    return outputs;
}

using Wanted = std::function<bool(const std::vector<Output>&)>;

// A state from which the plain loop's outputs are as `wanted`; the search walks states spread
// over all 32 bits, and gives up after enough of them that a case it cannot find fails instead
// of hanging.
template <class Lottery>
bool find_state(const Wanted& wanted, std::uint32_t& found)
{
    constexpr int kMostStates = 3'000'000;
    std::uint32_t state = 12345;
    for (int tried = 0; tried < kMostStates; ++tried, state += 0x9E3779B9u)
        if (wanted(reference_outputs<Lottery>(state))) {
            found = state;
            return true;
        }
    return false;
}

// Positions count from the state the kernel starts at, where its first block of 64 begins.
bool roles_are(const std::vector<Output>& outputs, std::size_t first,
               const std::vector<Role>& expected)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (outputs[first + i].role != expected[i])
            return false;
    return true;
}

// One output of a pattern: its role and, for a hit, whether its value would also pass the first
// stage, as every hit's with a remainder of 7 modulo 20 does. Such hits make runs of passes, in
// which first draws and second draws alternate.
struct Step {
    constexpr Step(Role step_role, bool like_pass = false) : role(step_role), looks_like_pass(like_pass) {}
    Role role;
    bool looks_like_pass;
};

bool steps_are(const std::vector<Output>& outputs, std::size_t first, const std::vector<Step>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Output& output = outputs[first + i];
        if (output.role != steps[i].role)
            return false;
        if (output.role == Role::hit && (output.value % 20 == 7) != steps[i].looks_like_pass)
            return false;
    }
    return true;
}

// The steps somewhere inside the first block.
bool steps_in_first_block(const std::vector<Output>& outputs, const std::vector<Step>& steps)
{
    for (std::size_t first = 0; first + steps.size() <= 64; ++first)
        if (steps_are(outputs, first, steps))
            return true;
    return false;
}

int hits_among(const std::vector<Output>& outputs, std::size_t first, std::size_t count)
{
    int hits = 0;
    for (std::size_t i = first; i < first + count; ++i)
        hits += outputs[i].role == Role::hit;
    return hits;
}

class SpinKernelTest : public testing::TestWithParam<KernelPath> {
public:
    void SetUp() override
    {
        if (!kernel_path_supported(GetParam()))
            GTEST_SKIP() << "this processor cannot run the kernel";
    }

    // One batch of the kernel from `state` against the plain loop: the same spins, the same
    // hits where they fell, and the same state afterwards, which the next batch starts from.
    template <class Lottery>
    void expect_like_reference(std::uint32_t& state, BatchBudget budget)
    {
        Batch plain = reference_batch<Lottery>(state, budget);
        Batch fast = kernel_batch<Lottery>(GetParam(), state, budget);
        ASSERT_EQ(plain.spins, fast.spins) << "state " << state << " budget " << budget.spins
                                           << " spins, " << budget.hits << " hits";
        ASSERT_EQ(plain.spins_at_hits, fast.spins_at_hits) << "state " << state;
        ASSERT_EQ(plain.state, fast.state) << "state " << state;
        state = plain.state;
    }

    // Every spin budget from 1 to past the third block, with room for every hit or for only the
    // first few, and the budgets that end exactly on each of the first hits.
    template <class Lottery>
    void expect_every_budget_like_reference(std::uint32_t start)
    {
        constexpr Count kBudgets = 3 * 64 + 8;
        for (Count spins = 1; spins <= kBudgets; ++spins)
            for (int hits : {1, 2, 3, kMostHitsPerBatch}) {
                std::uint32_t state = start;
                expect_like_reference<Lottery>(state, {spins, hits});
            }
        Batch first_hits = reference_batch<Lottery>(start, {kLongBatch, 4});
        for (std::size_t hit = 0; hit < first_hits.spins_at_hits.size(); ++hit)
            for (int hits : {static_cast<int>(hit) + 1, kMostHitsPerBatch}) {
                std::uint32_t state = start;
                expect_like_reference<Lottery>(state, {first_hits.spins_at_hits[hit], hits});
            }
    }
};

// Short batches from seeds across the whole 16-bit range, each going on where the last ended,
// then full batches of hits.
template <class Lottery>
void follow_many_seeds(SpinKernelTest& test)
{
    constexpr std::uint32_t kSeedStep = 7;
    constexpr int kBatchesPerSeed = 3;
    for (std::uint32_t seed = 0; seed <= 0xFFFF; seed += kSeedStep) {
        std::uint32_t state = seed;
        for (int batch = 0; batch < kBatchesPerSeed; ++batch)
            test.expect_like_reference<Lottery>(state, {kLongBatch, 1 + static_cast<int>(seed % 4)});
    }
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        std::uint32_t state = seed;
        test.expect_like_reference<Lottery>(state, {kLongBatch, kMostHitsPerBatch});
        test.expect_like_reference<Lottery>(state, {kLongBatch, kMostHitsPerBatch});
    }
}

TEST_P(SpinKernelTest, FollowsThePlainLoopBatchAfterBatchFromManySeeds)
{
    follow_many_seeds<SingleStageLottery>(*this);
    follow_many_seeds<TwoStageLottery>(*this);
}

// A spin budget that runs out long before the hit budget, over many blocks.
TEST_P(SpinKernelTest, StopsOnTheLastSpinOfALongBudget)
{
    for (Count spins : {Count{100'000}, Count{1'234'567}}) {
        std::uint32_t state = 1;
        expect_like_reference<SingleStageLottery>(state, {spins, kMostHitsPerBatch});
        state = 1;
        expect_like_reference<TwoStageLottery>(state, {spins, kMostHitsPerBatch});
    }
}

// Spin and hit budgets that land at every offset of the first blocks, from states spread widely.
TEST_P(SpinKernelTest, StopsAtEveryBudgetLikeThePlainLoop)
{
    constexpr int kStarts = 40;
    std::uint32_t start = 1;
    for (int i = 0; i < kStarts; ++i, start = start * 2654435761u + 1) {
        expect_every_budget_like_reference<SingleStageLottery>(start);
        expect_every_budget_like_reference<TwoStageLottery>(start);
    }
}

struct EdgeCase {
    std::string name;
    Wanted wanted;
};

constexpr Role R = Role::rejected, S = Role::spin, P = Role::first_stage_pass,
               D = Role::second_draw, H = Role::hit;
// A hit whose value would pass the first stage.
constexpr Step HP{Role::hit, true};

template <class Lottery>
void expect_edge_cases_like_reference(SpinKernelTest& test, const std::vector<EdgeCase>& cases)
{
    for (const EdgeCase& edge : cases) {
        SCOPED_TRACE(edge.name);
        std::uint32_t start = 0;
        ASSERT_TRUE(find_state<Lottery>(edge.wanted, start)) << "no state found";
        test.expect_every_budget_like_reference<Lottery>(start);
    }
}

TEST_P(SpinKernelTest, HandlesTheSingleDrawAtBlockEdges)
{
    expect_edge_cases_like_reference<SingleStageLottery>(*this, {
        {"hit on the first spin", [](auto& o) { return roles_are(o, 0, {H}); }},
        {"rejection, then a hit", [](auto& o) { return roles_are(o, 0, {R, H}); }},
        {"hit on the block's last output", [](auto& o) { return roles_are(o, 63, {H}); }},
        {"hits on both sides of the edge", [](auto& o) { return roles_are(o, 63, {H, H}); }},
        {"rejections on both sides of the edge", [](auto& o) { return roles_are(o, 62, {S, R, R, S}); }},
        {"rejection last, hit first", [](auto& o) { return roles_are(o, 63, {R, H}); }},
        {"two hits in a block", [](auto& o) { return hits_among(o, 64, 64) == 2; }},
        {"three hits in a block", [](auto& o) { return hits_among(o, 0, 64) == 3; }},
    });
}

TEST_P(SpinKernelTest, HandlesTheSecondDrawAtBlockEdges)
{
    expect_edge_cases_like_reference<TwoStageLottery>(*this, {
        {"hit on the first spin", [](auto& o) { return roles_are(o, 0, {P, H}); }},
        {"pass last, second draw misses", [](auto& o) { return roles_are(o, 63, {P, D}); }},
        {"pass last, second draw hits", [](auto& o) { return roles_are(o, 63, {P, H}); }},
        {"pass, rejections past the edge", [](auto& o) { return roles_are(o, 62, {P, R, R, D}); }},
        {"pass, rejection last, hit first", [](auto& o) { return roles_are(o, 62, {P, R, H}); }},
        {"second draw last", [](auto& o) { return roles_are(o, 62, {P, D, S}); }},
        {"a hit, then a pass last", [](auto& o) { return hits_among(o, 0, 63) == 1 && roles_are(o, 63, {P}); }},
        {"two hits in a block", [](auto& o) { return hits_among(o, 0, 64) == 2; }},
        {"three hits in a block", [](auto& o) { return hits_among(o, 64, 64) == 3; }},
        // A hitting second draw whose value would also pass the first stage, as every one with
        // a remainder of 7 modulo 20 does: it must not count as a spin, nor make the output after
        // it a second draw.
        {"a hit that does not look like a pass, then a pass and its second draw",
         [](auto& o) {
             for (std::size_t i = 0; i + 2 < 64; ++i)
                 if (o[i].role == H && o[i].value % 20 != 7)
                     return roles_are(o, i + 1, {P, D});
             return false;
         }},
        {"second draw that looks like a pass, then a spin",
         [](auto& o) {
             for (std::size_t i = 0; i + 1 < 64; ++i)
                 if (o[i].role == H && o[i].value % 20 == 7)
                     return roles_are(o, i + 1, {S});
             return false;
         }},
        // Runs of passes, where first draws and hits that look like passes alternate.
        {"three passes in a row", [](auto& o) { return steps_in_first_block(o, {P, HP, P, D}); }},
        {"four passes in a row", [](auto& o) { return steps_in_first_block(o, {P, HP, P, HP}); }},
        {"a run split by a rejection", [](auto& o) { return steps_in_first_block(o, {P, R, HP, S}); }},
        {"a rejection after a run's hit", [](auto& o) { return steps_in_first_block(o, {P, HP, R, P}); }},
        {"a hit that looks like a pass last", [](auto& o) { return steps_are(o, 62, {P, HP, S}); }},
        {"a run that ends on a pass last", [](auto& o) { return steps_are(o, 61, {P, HP, P, D}); }},
        {"a run across the edge", [](auto& o) { return steps_are(o, 63, {P, HP, P}); }},
        {"a run across the edge past a rejection",
         [](auto& o) { return steps_are(o, 63, {P, R, HP, P}); }},
    });
}

std::string kernel_name(const testing::TestParamInfo<KernelPath>& kernel)
{
    switch (kernel.param) {
    case KernelPath::avx512:
        return "avx512";
    case KernelPath::avx2:
        return "avx2";
    default:
        return "scalar";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, SpinKernelTest,
                         testing::Values(KernelPath::scalar, KernelPath::avx2, KernelPath::avx512),
                         kernel_name);

TEST(SpinKernel, ChosenKernelFollowsThePlainLoop)
{
    for (std::uint32_t seed : {0u, 1u, 4464u, 65535u}) {
        std::uint32_t state = seed;
        for (int batch = 0; batch < 10; ++batch) {
            Batch plain = reference_batch<TwoStageLottery>(state, {kLongBatch, kMostHitsPerBatch});
            Batch fast = kernel_batch<TwoStageLottery>(kernel_path_for_run(), state,
                                                       {kLongBatch, kMostHitsPerBatch});
            ASSERT_EQ(plain.spins_at_hits, fast.spins_at_hits);
            ASSERT_EQ(plain.state, fast.state);
            state = plain.state;
        }
    }
}

}  // namespace
