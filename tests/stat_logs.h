#pragma once
// drawone -s1 -w12 in the layouts drawstat reads, as the tests of its reading give them to it, in
// UTF-8: a test that wants code page 932 converts them.
#include <cstddef>
#include <string>

inline const std::string kTableHeader =
    "    1    2    3    4    5    6    7    8    9   10  大当り数   試行回数 平均ﾊﾏﾘ\n"
    "----+----+----+----+----+----+----+----+----+----+ :=======+==========+=======+\n";
inline const std::string kTwelveTableRows =
    "   97  155  135   44  424  195  310    6   33  471 :      10       1870  187.00\n"
    "   39  252                                         :      12       2161  180.08\n";
inline const std::string kTwelveHitsRunning =
    "       1    97         97   97.00\n"
    "       2   155        252  126.00\n"
    "       3   135        387  129.00\n"
    "       4    44        431  107.75\n"
    "       5   424        855  171.00\n"
    "       6   195       1050  175.00\n"
    "       7   310       1360  194.29\n"
    "       8     6       1366  170.75\n"
    "       9    33       1399  155.44\n"
    "      10   471       1870  187.00\n"
    "      11    39       1909  173.55\n"
    "      12   252       2161  180.08\n";
// The same run stopped by -n2200: 39 spins after the last hit.
inline const std::string kTwelveTotalsAt2200 =
    "\n"
    "　総回転数：2200\n"
    "大当り回数：12\n"
    "平均はまり： 183.33\n"
    "最大はまり：471\n";

// The same run without -m or -i, with only -m, and with only -i.
inline std::string twelve_list(bool hits, bool running)
{
    std::string out;
    for (std::size_t start = 0; start < kTwelveHitsRunning.size();) {
        std::size_t end = kTwelveHitsRunning.find('\n', start);
        std::string line = kTwelveHitsRunning.substr(start, end - start);
        std::string fields = hits ? line.substr(0, 14) : line.substr(9, 5);
        if (running)
            fields += line.substr(14);
        out += fields + "\n";
        start = end + 1;
    }
    return out;
}

// Two brief lines, at the thousandth and the two thousandth hit.
inline const std::string kBriefLines =
    "      1000 /     189445 = 1 /  189.44\n"
    "      2000 /     381009 = 1 /  190.50\n";
