#include "sim/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/palette.h"
#include "capture_results.h"
#include "front/log_file.h"
#include "text_encoding.h"
#include "sim/lottery.h"

namespace {

struct Captured {
    std::string results;
    std::string status;  // standard error
};

template <class Lottery>
Captured run_captured(const RunOptions& options, std::uint16_t seed,
                      const PostHitHook& post_hit = {})
{
    RandomSource source;
    seed_random_source(source, seed);
    Captured captured;
    testing::internal::CaptureStderr();
    captured.results =
        capture_results([&] { run_simulation<Lottery>(options, post_hit, source); });
    captured.status = testing::internal::GetCapturedStderr();
    return captured;
}

RunOptions limits(std::int32_t trial_limit, std::int32_t hit_limit)
{
    RunOptions options;
    options.trial_limit = trial_limit;
    options.hit_limit = hit_limit;
    options.totals = true;
    return options;
}

struct Layout {
    const char* what;
    bool table;
    bool brief;
};

const Layout kLayouts[] = {
    {"list", false, false},
    {"table", true, false},
    {"brief", false, true},
    {"table over brief", true, true},
};

RunOptions in_layout(const Layout& layout, std::int32_t hit_limit)
{
    RunOptions options = limits(-1, hit_limit);
    options.table = layout.table;
    options.brief = layout.brief;
    settle_layout(options);
    return options;
}

// The counters at each call of a post-hit hook, as "hits spins interval".
std::vector<std::string> post_hit_calls;

void record_post_hit(const RunCounters& counters)
{
    post_hit_calls.push_back(std::to_string(counters.hits) + " " + std::to_string(counters.spins) +
                             " " + std::to_string(counters.interval));
}

std::string summary(const char* spins, const char* hits, const char* average, const char* longest)
{
    return to_build_encoding(std::string("\n　総回転数：") + spins + "\n大当り回数：" + hits +
                    "\n平均はまり：" + average + "\n最大はまり：" + longest + "\n");
}

}  // namespace

TEST(Run, StopsExactlyWhereTheLimitsSay)
{
    struct Case {
        const char* what;
        bool two_stage;
        std::uint16_t seed;
        RunOptions options;
        std::string expected;
    };
    const Case cases[] = {
        {"a hit on the first spin has interval 1", false, 121, limits(-1, 1),
         "    1\n" + summary("1", "1", "   1.00", "1")},
        {"a spin limit on a hitting spin reports the hit", false, 1, limits(97, -1),
         "   97\n" + summary("97", "1", "  97.00", "97")},
        {"spins after the last hit end no interval", false, 1, limits(100, -1),
         "   97\n" + summary("100", "1", " 100.00", "97")},
        {"-w0 stops after a first spin that misses", false, 1, limits(1000, 0),
         summary("1", "0", "    ---", "0")},
        {"-w0 never stops a run whose first spin hits", false, 121, limits(300, 0),
         "    1\n" + summary("300", "1", " 300.00", "1")},
        {"a spin limit of 0 is never reached", false, 1, limits(0, 2),
         "   97\n  155\n" + summary("252", "2", " 126.00", "155")},
        {"a negative spin limit is never reached", true, 1, limits(-5, 3),
         "  127\n   46\n  201\n" + summary("374", "3", " 124.67", "201")},
        {"the spin limit comes first", true, 1, limits(300, 5),
         "  127\n   46\n" + summary("300", "2", " 150.00", "127")},
        {"the hit limit comes first", true, 1, limits(100000, 2),
         "  127\n   46\n" + summary("173", "2", "  86.50", "127")},
        {"drawtwo can hit on its first spin", true, 119, limits(-1, 1),
         "    1\n" + summary("1", "1", "   1.00", "1")},
    };
    for (const Case& c : cases) {
        Captured captured = c.two_stage ? run_captured<TwoStageLottery>(c.options, c.seed)
                                        : run_captured<SingleStageLottery>(c.options, c.seed);
        EXPECT_EQ(c.expected, captured.results) << c.what;
    }
}

// A logged run shows a progress line at every thousandth hit, whatever its layout, with the spins
// up to that hit: drawone -s5 makes its 1000th hit on spin 202430 and its 2000th on spin 412723.
// The brief layout counts the hits between its lines without a word, and must not skip these.
TEST(Run, ShowsAProgressLineEveryThousandHitsInEveryLayout)
{
    const std::string expected = to_build_encoding(
        "　\x1b[32m大当り    1000回        試行    202430回\x1b[0m\n"
        "　\x1b[32m大当り    2000回        試行    412723回\x1b[0m\n"
        "\n\a\x1b[0;36m終了しました.\x1b[0m\n");
    for (const Layout& layout : kLayouts) {
        RunOptions options = in_layout(layout, 2100);
        options.logging = true;
        EXPECT_EQ(expected,
                  run_captured<SingleStageLottery>(options, 5, progress_line_hook(options)).status)
            << layout.what;
    }
}

// The run calls its post-hit hook at the hits the hook asks for, once the interval has restarted,
// also where the brief layout counts hits in batches: every 700th is none of its lines.
// drawone -s5 makes its 700th hit on spin 143148, its 1400th on 291312, its 2100th on 435715.
TEST(Run, CallsThePostHitHookAtTheHitsItAsksForInEveryLayout)
{
    const std::vector<std::string> expected = {"700 143148 0", "1400 291312 0", "2100 435715 0"};
    for (const Layout& layout : kLayouts) {
        post_hit_calls.clear();
        run_captured<SingleStageLottery>(in_layout(layout, 2100), 5, {record_post_hit, 700});
        EXPECT_EQ(expected, post_hit_calls) << layout.what;
    }
}
