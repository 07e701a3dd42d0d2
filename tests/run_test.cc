#include "sim/run.h"

#include <gtest/gtest.h>

#include <string>

#include "common/palette.h"
#include "capture_results.h"
#include "text_encoding.h"
#include "sim/lottery.h"

namespace {

struct Captured {
    std::string results;
    std::string status;  // standard error
};

template <class Lottery>
Captured run_captured(const RunOptions& options, std::uint16_t seed)
{
    RandomSource source;
    seed_random_source(source, seed);
    Captured captured;
    testing::internal::CaptureStderr();
    captured.results = capture_results([&] { run_simulation<Lottery>(options, source); });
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

TEST(Run, ListLineShowsTheHitNumberAndRunningTotalsOnRequest)
{
    RunOptions options = limits(-1, 2);
    options.totals = false;
    options.show_hit_number = true;
    options.show_running = true;
    EXPECT_EQ("       1    97         97   97.00\n"
              "       2   155        252  126.00\n",
              run_captured<SingleStageLottery>(options, 1).results);
    options.show_hit_number = false;
    EXPECT_EQ("   97         97   97.00\n"
              "  155        252  126.00\n",
              run_captured<SingleStageLottery>(options, 1).results);
}

TEST(Run, EndsWithTheCompletionMessageOnStandardError)
{
    Captured captured = run_captured<SingleStageLottery>(limits(10, -1), 1);
    EXPECT_EQ(to_build_encoding("\n\a\x1b[0;36m終了しました.\x1b[0m\n"), captured.status);
}

// The brief layout writes only every thousandth hit and counts the others without a word; the
// layouts that write every hit must not be counted that way, and the screen's progress lines
// must come at the same hits whatever the layout.
TEST(Run, EveryLayoutReportsTheHitsItShould)
{
    RunOptions table = limits(-1, 2100);
    table.table = true;
    table.logging = true;
    RunOptions table_and_brief = table;
    table_and_brief.brief = true;
    RunOptions brief = table_and_brief;
    brief.table = false;
    RunOptions list = brief;
    list.brief = false;

    Captured table_run = run_captured<SingleStageLottery>(table, 5);
    EXPECT_EQ(table_run.results, run_captured<SingleStageLottery>(table_and_brief, 5).results)
        << "the table wins over the brief layout";
    EXPECT_EQ(table_run.status, run_captured<SingleStageLottery>(brief, 5).status);
    EXPECT_EQ(table_run.status, run_captured<SingleStageLottery>(list, 5).status);
}
