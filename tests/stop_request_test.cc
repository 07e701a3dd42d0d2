#include "common/stop_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Longer than the second after which a repeat may end the process.
constexpr auto kPastTheMoment = 1300ms;
constexpr auto kBetweenWrites = 50ms;

// Writes, as an ending that goes on does, for `length`.
void keep_writing_for(std::chrono::milliseconds length)
{
    auto until = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < until) {
        note_output_written();
        std::this_thread::sleep_for(kBetweenWrites);
    }
}

}  // namespace

// In a child process, as the handlers are the whole process's. A repeat more than a second after
// the first signal is absorbed while the ending writes; a second without a write, and the next
// repeat ends the process by it. Only the absorbed repeat leaves its line.
TEST(StopRequestDeathTest, RepeatEndsTheProcessOnlyAfterASecondWithoutOutput)
{
    EXPECT_EXIT(
        {
            install_stop_handlers();
            std::raise(SIGTERM);
            keep_writing_for(kPastTheMoment);
            std::raise(SIGTERM);
            std::fputs("absorbed\n", stderr);
            std::this_thread::sleep_for(kPastTheMoment);
            std::raise(SIGTERM);
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "^absorbed\n$");
}
