// drawstat's own reckoning of the averages the programs print, held to literals worked out by
// hand: printf rounds the exact binary value of the quotient, half to even on an exact tie, so
// a decimal tie that binary cannot hold rounds the way the nearest double lies.
#include "stat/check/average_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string printed_average(Count spins, Count hits, bool single)
{
    Hundredths hundredths = printed_hundredths(printed_quotient(spins, hits, single));
    std::string whole = std::to_string(static_cast<unsigned long long>(hundredths / 100));
    char decimals[4];
    std::snprintf(decimals, sizeof decimals, ".%02d", static_cast<int>(hundredths % 100));
    return whole + decimals;
}

TEST(AverageCheck, RoundsTheQuotientAsPrintfRoundsItsBinaryValue)
{
    struct Case {
        Count spins;
        Count hits;
        const char* at_double;
        const char* at_single;  // the totals' float of the double quotient
    };
    const Case cases[] = {
        // Exact ties in binary go to the even hundredth, down or up.
        {9, 8, "1.12", "1.12"},
        {11, 8, "1.38", "1.38"},
        {1001, 8, "125.12", "125.12"},
        {1003, 8, "125.38", "125.38"},
        {1497, 8, "187.12", "187.12"},
        {3586, 16, "224.12", "224.12"},
        {20002, 16, "1250.12", "1250.12"},
        // Past the programs' quick rounding from the counts (2^45 spins), still a tie.
        {80000000000001, 8, "10000000000000.12", "9999999827968.00"},
        // Decimal ties binary cannot hold: the nearest double lies below or above.
        {1005, 1000, "1.00", "1.00"},
        {1015, 1000, "1.01", "1.01"},
        {2675, 1000, "2.67", "2.67"},
        {6283, 40, "157.07", "157.07"},
        {1155, 1000, "1.16", "1.15"},
        // The double lies just above a tie that its float holds exactly.
        {90000001, 80000000, "1.13", "1.12"},
        // Near no tie, and large ones.
        {2, 3, "0.67", "0.67"},
        {12345, 1, "12345.00", "12345.00"},
        {1234567890123, 7, "176366841446.14", "176366845952.00"},
        {9007199254740993, 1, "9007199254740992.00", "9007199254740992.00"},
        {1000000000000000005, 1000, "1000000000000000.00", "999999986991104.00"},
        {0, 5, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spins) + " / " + std::to_string(c.hits));
        EXPECT_EQ(c.at_double, printed_average(c.spins, c.hits, false));
        EXPECT_EQ(c.at_single, printed_average(c.spins, c.hits, true));
    }
}

// Beside the literals, printf itself over the quotients of many counts, ties among them.
TEST(AverageCheck, AgreesWithPrintfOverManyQuotients)
{
    for (Count hits = 1; hits < 2000; hits += 3)
        for (Count spins = hits; spins < 300 * hits; spins += 1 + spins / 40)
            for (bool single : {false, true}) {
                char text[64];
                std::snprintf(text, sizeof text, "%.2f", printed_quotient(spins, hits, single));
                ASSERT_EQ(text, printed_average(spins, hits, single))
                    << spins << " / " << hits << (single ? " single" : "");
            }
}

}  // namespace
