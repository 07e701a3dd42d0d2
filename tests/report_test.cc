// The layouts' lines for counts beyond what 32 bits hold.
#include <gtest/gtest.h>

#include <string>

#include "capture_results.h"
#include "text_encoding.h"
#include "report/brief.h"
#include "report/table.h"
#include "report/totals.h"

namespace {

// Spins exceed 2^32 and both intervals exceed 2^31 - 1, so a signed 32-bit count on the way to the
// output would change the digits. The average is 5000000123 / 25000000 = 200.000005, printed as
// 200.00.
RunCounters long_run()
{
    RunCounters counters;
    counters.spins = 5'000'000'123;
    counters.hits = 25'000'000;
    counters.interval = 2'200'000'000;
    counters.max_interval = 3'000'000'000;
    return counters;
}

}  // namespace

TEST(Report, LinesStayExactPastThirtyTwoBits)
{
    RunCounters counters = long_run();
    EXPECT_EQ(to_build_encoding("\n"
                       "　総回転数：5000000123\n"
                       "大当り回数：25000000\n"
                       "平均はまり： 200.00\n"
                       "最大はまり：3000000000\n"),
              capture_results([&] { write_totals_summary(counters); }));
    EXPECT_EQ("  25000000 / 5000000123 = 1 /  200.00\n",
              capture_results([&] { write_brief_line(counters); }));
    // With one cell left, the next cell completes the row, so a single call writes both the cell
    // and the row's closing counts; cells_left then goes back to a full row.
    TableRow last_cell = {1};
    static ResultsBlock block;
    EXPECT_EQ("2200000000 :25000000 5000000123  200.00\n", capture_results([&] {
                  open_results_block(block);
                  write_table_cell(counters, last_cell, block);
                  flush_results_block(block);
              }));
    EXPECT_EQ(kCellsPerRow, last_cell.cells_left);
}
