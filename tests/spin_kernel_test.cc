#include "sim/spin_kernel.h"

#include <gtest/gtest.h>

#include <climits>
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

template <class Lottery>
SpinStretch reference_spins(std::uint32_t& state, Count budget)
{
    for (Count spins = 1;; ++spins) {
        if (reference_spin(Lottery{}, state))
            return {spins, true};
        if (spins == budget)
            return {spins, false};
    }
}

// What each output from a state is, as the plain loop consumes them until its first hit.
enum class Role { rejected, spin, first_stage_pass, second_draw, hit };

struct Output {
    Role role;
    std::uint32_t value;
};

template <class Lottery>
std::vector<Output> reference_outputs(std::uint32_t state)
{
    std::vector<Output> outputs;
    bool second_due = false;
    for (;;) {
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
        if (role == Role::hit)
            return outputs;
    }
}

using Wanted = std::function<bool(const std::vector<Output>&)>;

// A state from which the plain loop's outputs are as `wanted`; the search walks states spread
// over all 32 bits, and gives up after enough of them that a case it cannot find fails instead
// of hanging.
template <class Lottery>
bool find_state(const Wanted& wanted, std::uint32_t& found)
{
    constexpr int kMostStates = 1'000'000;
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
    if (outputs.size() < first + expected.size())
        return false;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (outputs[first + i].role != expected[i])
            return false;
    return true;
}

class SpinKernelTest : public testing::TestWithParam<KernelPath> {
public:
    void SetUp() override
    {
        if (!kernel_path_supported(GetParam()))
            GTEST_SKIP() << "this processor cannot run the kernel";
    }

    // One call of the kernel from `state` against the plain loop: the same spins, the same hit
    // and the same state afterwards.
    template <class Lottery>
    void expect_like_reference(std::uint32_t& state, Count budget)
    {
        RandomSource source{state};
        SpinStretch fast = spin_until_hit<Lottery>(GetParam(), source, budget);
        std::uint32_t start = state;
        SpinStretch plain = reference_spins<Lottery>(state, budget);
        ASSERT_EQ(plain.spins, fast.spins) << "state " << start << " budget " << budget;
        ASSERT_EQ(plain.hit, fast.hit) << "state " << start << " budget " << budget;
        ASSERT_EQ(state, source.state) << "state " << start << " budget " << budget;
    }

    // Every budget from 1 to past the third block, and the budget that ends on the first hit.
    template <class Lottery>
    void expect_every_budget_like_reference(std::uint32_t start)
    {
        constexpr Count kBudgets = 3 * 64 + 8;
        for (Count budget = 1; budget <= kBudgets; ++budget) {
            std::uint32_t state = start;
            expect_like_reference<Lottery>(state, budget);
        }
        std::uint32_t state = start;
        Count to_first_hit = reference_spins<Lottery>(state, LLONG_MAX).spins;
        state = start;
        expect_like_reference<Lottery>(state, to_first_hit);
        state = start;
        expect_like_reference<Lottery>(state, LLONG_MAX);
    }
};

template <class Lottery>
void follow_many_seeds(SpinKernelTest& test)
{
    constexpr std::uint32_t kSeedStep = 7;
    constexpr int kHitsPerSeed = 20;
    for (std::uint32_t seed = 0; seed <= 0xFFFF; seed += kSeedStep) {
        std::uint32_t state = seed;
        for (int hit = 0; hit < kHitsPerSeed; ++hit)
            test.expect_like_reference<Lottery>(state, LLONG_MAX);
    }
}

TEST_P(SpinKernelTest, FollowsThePlainLoopHitAfterHitFromManySeeds)
{
    follow_many_seeds<SingleStageLottery>(*this);
    follow_many_seeds<TwoStageLottery>(*this);
}

// A spin limit that lands at every offset of the first blocks, from states spread widely.
TEST_P(SpinKernelTest, StopsAtEveryBudgetLikeThePlainLoop)
{
    constexpr int kStarts = 60;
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

TEST_P(SpinKernelTest, HandlesTheSingleDrawAtBlockEdges)
{
    const std::vector<EdgeCase> cases = {
        {"hit on the first spin", [](auto& o) { return roles_are(o, 0, {H}); }},
        {"rejection, then a hit", [](auto& o) { return roles_are(o, 0, {R, H}); }},
        {"hit on the block's last output", [](auto& o) { return o.size() == 64; }},
        {"hit on the next block's first output", [](auto& o) { return o.size() == 65; }},
        {"rejections on both sides of the edge", [](auto& o) { return roles_are(o, 62, {S, R, R, S}); }},
        {"rejection last, hit first", [](auto& o) { return roles_are(o, 63, {R, H}); }},
    };
    for (const EdgeCase& edge : cases) {
        SCOPED_TRACE(edge.name);
        std::uint32_t start = 0;
        ASSERT_TRUE(find_state<SingleStageLottery>(edge.wanted, start)) << "no state found";
        expect_every_budget_like_reference<SingleStageLottery>(start);
    }
}

TEST_P(SpinKernelTest, HandlesTheSecondDrawAtBlockEdges)
{
    const std::vector<EdgeCase> cases = {
        {"hit on the first spin", [](auto& o) { return roles_are(o, 0, {P, H}); }},
        {"pass last, second draw misses", [](auto& o) { return roles_are(o, 63, {P, D}); }},
        {"pass last, second draw hits", [](auto& o) { return roles_are(o, 63, {P, H}); }},
        {"pass, rejections past the edge", [](auto& o) { return roles_are(o, 62, {P, R, R, D}); }},
        {"pass, rejection last, hit first", [](auto& o) { return roles_are(o, 62, {P, R, H}); }},
        {"second draw last", [](auto& o) { return roles_are(o, 62, {P, D, S}); }},
        // A hitting second draw whose value would also pass the first stage, as every one with
        // a remainder of 7 modulo 20 does: it must not count as a spin.
        {"second draw that looks like a pass",
         [](auto& o) { return o.size() < 64 && o.back().value % 20 == 7; }},
    };
    for (const EdgeCase& edge : cases) {
        SCOPED_TRACE(edge.name);
        std::uint32_t start = 0;
        ASSERT_TRUE(find_state<TwoStageLottery>(edge.wanted, start)) << "no state found";
        expect_every_budget_like_reference<TwoStageLottery>(start);
    }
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
        RandomSource source{seed};
        for (int hit = 0; hit < 100; ++hit) {
            SpinStretch plain = reference_spins<TwoStageLottery>(state, LLONG_MAX);
            SpinStretch fast = spin_until_hit<TwoStageLottery>(fastest_kernel_path(), source, LLONG_MAX);
            ASSERT_EQ(plain.spins, fast.spins);
            ASSERT_EQ(state, source.state);
        }
    }
}

}  // namespace
