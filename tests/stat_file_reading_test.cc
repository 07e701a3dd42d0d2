// Reading back the results of drawone and drawtwo through the stages, line by line: every layout
// in both encodings, and the damaged logs that must be refused, each with its whole message.
#include "stat/pool/file_reading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stat_helpers.h"
#include "stat_logs.h"
#include "text_encoding.h"

namespace {

struct FileRead {
    ReadResult result = ReadResult::unreadable;
    std::string messages;
    std::string counts;  // "value×count" for each distinct value, in increasing order
    Count spins = 0;
};

// Feeds `log` to the reading of a file named run.txt, without the replay, in pieces of `piece`
// bytes.
FileRead read_log(const std::string& log, std::size_t piece = std::string::npos)
{
    IntervalCounts counts;
    FileRead reading;
    reading.messages = written([&](std::FILE* messages) {
        FileReading file = start_file_reading("run.txt", messages, Reading::unreplayed);
        for (std::size_t start = 0; start < log.size(); start += piece)
            feed_file_reading(file, std::string_view(log).substr(start, piece));
        reading.result = finish_file_reading(file);
        counts = std::move(file.run.counts);
    });
    reading.spins = counts.spins;
    for (const ValueCount& entry : CountsInOrder(counts))
        reading.counts += std::to_string(entry.value) + "x" + std::to_string(entry.count) + " ";
    return reading;
}

// drawone -s1 -w12: the intervals in the order of the hits, and as counts.
const std::string kTwelveCounts = "6x1 33x1 39x1 44x1 97x1 135x1 155x1 195x1 252x1 310x1 424x1 471x1 ";
constexpr Count kTwelveSpins = 2161;

// -i lines of seven intervals of 125 spins, before an eighth that brings the average to a tie.
const std::string kSevenHitsOf125 =
    "  125        125  125.00\n  125        250  125.00\n  125        375  125.00\n"
    "  125        500  125.00\n  125        625  125.00\n  125        750  125.00\n"
    "  125        875  125.00\n";

struct TrustedLog {
    const char* what;
    std::string log;
    std::string counts;
    Count spins;
};

TEST(StatFileReading, ReadsEveryLayoutInBothEncodingsAndInAnyPieces)
{
    const TrustedLog logs[] = {
        {"list", twelve_list(false, false), kTwelveCounts, kTwelveSpins},
        {"list -m", twelve_list(true, false), kTwelveCounts, kTwelveSpins},
        {"list -i", twelve_list(false, true), kTwelveCounts, kTwelveSpins},
        {"list -m -i", kTwelveHitsRunning, kTwelveCounts, kTwelveSpins},
        {"list -m -i -t, spin limit", kTwelveHitsRunning + kTwelveTotalsAt2200, kTwelveCounts,
         kTwelveSpins},
        {"table", kTableHeader + kTwelveTableRows, kTwelveCounts, kTwelveSpins},
        {"table -t, spin limit",
         kTableHeader + kTwelveTableRows.substr(0, 80) +
             "   39  252                                         :      12       2200  183.33\n" +
             kTwelveTotalsAt2200,
         kTwelveCounts, kTwelveSpins},
        {"table ending on a full row", kTableHeader + kTwelveTableRows.substr(0, 80), 
         "6x1 33x1 44x1 97x1 135x1 155x1 195x1 310x1 424x1 471x1 ", 1870},
        {"no hit, -t", "\n　総回転数：50\n大当り回数：0\n平均はまり：    ---\n最大はまり：0\n", "", 0},
        {"no hit, -l", kTableHeader, "", 0},
        {"nothing", "", "", 0},
        {"line ends of a DOS text stream", "   97\r\n  155\r\n\r\n　総回転数：252\r\n大当り回数：2\r\n"
                                           "平均はまり： 126.00\r\n最大はまり：155\r\n",
         "97x1 155x1 ", 252},
        // 1001/8 = 125.125 lies exactly between two hundredths, and printf rounds it to even.
        {"an average on a tie", kSevenHitsOf125 + "  126       1001  125.12\n", "125x7 126x1 ", 1001},
        // Intervals of 100000 and more widen their field; in the table they run into the cell
        // before.
        {"wide intervals in a list", "       1 123456     123456 123456.00\n"
                                     "       2     4     123460 61730.00\n",
         "4x1 123456x1 ", 123460},
        {"wide cells in a table",
         kTableHeader + "    11234567    3    4    5    6    7    8    9   10 :      10    1234620 123462.00\n" +
             "   7712345" + std::string(40, ' ') + " :      12    1247042 103920.17\n",
         "1x1 3x1 4x1 5x1 6x1 7x1 8x1 9x1 10x1 77x1 12345x1 1234567x1 ", 1247042},
    };
    for (const TrustedLog& log : logs) {
        for (bool cp932 : {false, true}) {
            std::string bytes = cp932 ? to_cp932(log.log) : log.log;
            for (std::size_t piece : {std::string::npos, std::size_t{1}, std::size_t{7}}) {
                SCOPED_TRACE(std::string(log.what) + (cp932 ? ", code page 932" : ", UTF-8") +
                             ", pieces of " + std::to_string(piece));
                FileRead reading = read_log(bytes, piece);
                EXPECT_EQ("", reading.messages);
                EXPECT_EQ(ReadResult::trusted, reading.result);
                EXPECT_EQ(log.counts, reading.counts);
                EXPECT_EQ(log.spins, reading.spins);
            }
        }
    }
}

struct DamagedLog {
    const char* what;
    std::string log;
    std::string messages;
};

TEST(StatFileReading, RefusesDamagedLogsWithOneMessageForEachProblem)
{
    const std::string list = twelve_list(false, false);
    const std::string hits = twelve_list(true, false);
    const std::string running = twelve_list(false, true);
    const DamagedLog logs[] = {
        {"a hit missing", hits.substr(0, 30) + hits.substr(45),
         "drawstat: run.txt:3: 大当り番号が4です（3のはずです）\n"},
        {"a hit number 0", "       0    97         97   97.00\n",
         "drawstat: run.txt:1: 大当り番号が0です（1のはずです）\n"},
        {"hit numbers not from 1", "       2    97\n       3   155\n",
         "drawstat: run.txt:1: 大当り番号が2です（1のはずです）\n"},
        {"running spins off", "   97         97   97.00\n  155        254  127.00\n",
         "drawstat: run.txt:2: 累計回転数が254です（ここまでのはまりの合計は252です）\n"},
        {"an average off", "   97         97   97.00\n  155        252  126.01\n",
         "drawstat: run.txt:2: 平均が126.01です（252回転 / 2回の大当りなら126.00）\n"},
        // Rounded half up, 125.125 would give 125.13; printf gives the even 125.12.
        {"an average on a tie rounded up", kSevenHitsOf125 + "  126       1001  125.13\n",
         "drawstat: run.txt:8: 平均が125.13です（1001回転 / 8回の大当りなら125.12）\n"},
        {"a table row's hits off",
         kTableHeader + "   97  155  135   44  424  195  310    6   33  471 :      11       1870  170.00\n",
         "drawstat: run.txt:3: 大当り番号が11です（10のはずです）\n"},
        {"a table row's spins off",
         kTableHeader + "   97  155  135   44  424  195  310    6   33  471 :      10       1871  187.10\n",
         "drawstat: run.txt:3: 累計回転数が1871です（ここまでのはまりの合計は1870です）\n"},
        {"a padded row with fewer spins than its intervals",
         kTableHeader + kTwelveTableRows.substr(0, 80) +
             "   39  252                                         :      12       2160  180.00\n",
         "drawstat: run.txt:4: 累計回転数が2160です（ここまでのはまりの合計は2161です）\n"},
        {"a table row without the header", kTwelveTableRows,
         "drawstat: run.txt:1: 表の見出しのない表の行です\n"},
        {"a table header in the middle", kTableHeader + kTwelveTableRows.substr(0, 80) + kTableHeader,
         "drawstat: run.txt:4: 表の見出しがファイルの先頭にありません\n"
         "drawstat: run.txt:5: 表の見出しがファイルの先頭にありません\n"},
        {"空欄で終わる最後の行の後に表の行があります", kTableHeader + kTwelveTableRows + kTwelveTableRows.substr(80),
         "drawstat: run.txt:5: 空欄で終わる最後の行の後に表の行があります\n"},
        {"a table row of nine cells",
         kTableHeader + "   97  155  135   44  424  195  310    6   33 :       9       1399  155.44\n",
         "drawstat: run.txt:3: drawone・drawtwoの結果の行ではありません\n"},
        {"totals with too many hits",
         list.substr(0, 12) + "\n　総回転数：252\n大当り回数：3\n平均はまり：  84.00\n最大はまり：155\n",
         "drawstat: run.txt:5: 全試行終了後情報の大当り回数が3です（ファイルのはまりは2個）\n"},
        {"totals with another longest interval",
         list.substr(0, 12) + "\n　総回転数：252\n大当り回数：2\n平均はまり： 126.00\n最大はまり：156\n",
         "drawstat: run.txt:7: 全試行終了後情報の最大はまりが156です（読んだ最大は155）\n"},
        {"totals with fewer spins than the intervals",
         list.substr(0, 12) + "\n　総回転数：251\n大当り回数：2\n平均はまり： 125.50\n最大はまり：155\n",
         "drawstat: run.txt:4: 全試行終了後情報の回転数251が、はまりの合計252より少なくなっています\n"},
        {"totals with other spins than the padded last row",
         kTableHeader + kTwelveTableRows + "\n　総回転数：2200\n大当り回数：12\n平均はまり： 183.33\n最大はまり：471\n",
         "drawstat: run.txt:6: 全試行終了後情報の回転数が2200です（最後の行は2161）\n"},
        {"totals with an average off",
         list.substr(0, 12) + "\n　総回転数：252\n大当り回数：2\n平均はまり： 126.01\n最大はまり：155\n",
         "drawstat: run.txt:6: 平均が126.01です（252回転 / 2回の大当りなら126.00）\n"},
        {"totals with no average after hits",
         list.substr(0, 12) + "\n　総回転数：252\n大当り回数：2\n平均はまり：    ---\n最大はまり：155\n",
         "drawstat: run.txt:6: 全試行終了後情報の平均はまりではありません\n"},
        {"totals of a brief run of fewer than 1000 hits",
         "\n　総回転数：189444\n大当り回数：999\n平均はまり： 189.63\n最大はまり：1201\n",
         "drawstat: run.txt:3: はまりがありません（-bなしで実行してください）\n"},
        {"brief lines", kBriefLines + "\n　総回転数：381200\n大当り回数：2000\n平均はまり： 190.60\n最大はまり：1700\n",
         "drawstat: run.txt:1: はまりがありません（-bなしで実行してください）\n"},
        // A forged jump to a far hit must be refused before a replay would spin all the way there.
        {"brief lines that skip a thousand hits",
         kBriefLines + "1000000000 / 200000000000 = 1 /  200.00\n",
         "drawstat: run.txt:1: はまりがありません（-bなしで実行してください）\n"
         "drawstat: run.txt:3: 簡略表示の大当り回数が1000000000です（3000のはずです）\n"},
        {"brief lines with fewer new spins than new hits",
         kBriefLines + "      3000 /     381999 = 1 /  127.33\n",
         "drawstat: run.txt:1: はまりがありません（-bなしで実行してください）\n"
         "drawstat: run.txt:3: 簡略表示の試行回数381999が382009より少なくなっています\n"},
        {"a brief line's average off", "      1000 /     189445 = 1 /  189.45\n",
         "drawstat: run.txt:1: はまりがありません（-bなしで実行してください）\n"
         "drawstat: run.txt:1: 平均が189.45です（189445回転 / 1000回の大当りなら189.44）\n"},
        {"layouts mixed", list.substr(0, 6) + hits.substr(15, 15),
         "drawstat: run.txt:2: 一覧の行の後に-mつきの一覧の行があります\n"},
        {"a table row among list lines", running.substr(0, 25) + kTwelveTableRows.substr(0, 80),
         "drawstat: run.txt:2: -iつきの一覧の行の後に表があります\n"},
        {"a line after the totals",
         list.substr(0, 12) + "\n　総回転数：252\n大当り回数：2\n平均はまり： 126.00\n最大はまり：155\n" +
             list.substr(12, 6) + list.substr(18, 6),
         "drawstat: run.txt:8: 全試行終了後情報の後に行があります\n"},
        {"a blank line that starts no totals", list.substr(0, 6) + "\n" + list.substr(6, 6),
         "drawstat: run.txt:3: 全試行終了後情報の総回転数ではありません\n"},
        {"a foreign line", list.substr(0, 6) + "hello\n",
         "drawstat: run.txt:2: drawone・drawtwoの結果の行ではありません\n"},
        {"a number one column short", "  97\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"},
        {"a leading zero", "00097\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"},
        {"a sign", "  +97\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"},
        {"spaces at the end", "   97 \n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"},
        // As long as a -m -i line, but with the interval a column to the left or a point missing.
        {"a field out of its column", "       1   97          97   97.00\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"},
        {"an average without its point", "       1    97         97   97000\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"},
        {"an average with a leading zero", "       1     1          1   01.00\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"},
        {"an interval of 0", "    0\n", "drawstat: run.txt:1: 0回転のはまりがあります\n"},
        {"a number beyond 64 bits", "9223372036854775808\n",
         "drawstat: run.txt:1: 9223372036854775808 は64ビットに収まりません\n"},
        {"a cell beyond 64 bits",
         kTableHeader + "   979223372036854775808  135   44  424  195  310    6   33  471 :      10 "
                        "      1870  187.00\n",
         "drawstat: run.txt:3: 9223372036854775808 は64ビットに収まりません\n"},
        {"totals beyond 64 bits", "\n　総回転数：99999999999999999999\n",
         "drawstat: run.txt:2: 99999999999999999999 は64ビットに収まりません\n"},
        {"intervals beyond 64 bits of spins", "9223372036854775807\n    1\n",
         "drawstat: run.txt:2: 読んだはまりの回転数の合計が2^63 - 1を超えます\n"},
        // The longest line is looked at; one byte more ends the reading of the file there.
        {"a line of the longest length", std::string(kLongestLine, 'x') + "\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"},
        {"a line too long", "   97\n" + std::string(kLongestLine + 1, '7') + "\nhello\n",
         "drawstat: run.txt:2: 結果の行としては長すぎます（4096バイトを超えます）.残りは検査しません\n"},
    };
    for (const DamagedLog& log : logs) {
        for (std::size_t piece : {std::string::npos, std::size_t{1}, std::size_t{300}}) {
            SCOPED_TRACE(std::string(log.what) + ", pieces of " + std::to_string(piece));
            FileRead reading = read_log(to_cp932(log.log), piece);
            EXPECT_EQ(to_build_encoding(log.messages), reading.messages);
            EXPECT_EQ(ReadResult::untrusted, reading.result);
        }
    }
}

TEST(StatFileReading, RefusesTextsOfTwoEncodingsInOneFile)
{
    std::string log = to_cp932(kTableHeader + kTwelveTableRows) +
                      "\n　総回転数：2161\n大当り回数：12\n平均はまり： 180.08\n最大はまり：471\n";
    FileRead reading = read_log(log);
    EXPECT_EQ(to_build_encoding("drawstat: run.txt:6: コードページ932の文字の後にUTF-8の文字があります\n"
              "drawstat: run.txt:7: コードページ932の文字の後にUTF-8の文字があります\n"
              "drawstat: run.txt:8: コードページ932の文字の後にUTF-8の文字があります\n"
              "drawstat: run.txt:9: コードページ932の文字の後にUTF-8の文字があります\n"),
              reading.messages);
    EXPECT_EQ(ReadResult::untrusted, reading.result);
}

// A run that was killed leaves a last line without its line feed, or a summary cut short.
// A last line without a line feed is left out with a warning when a cut-off run could have
// written it, as the start of a line of the layouts; anything else after a log is refused.
TEST(StatFileReading, LeavesOutWhatACutOffRunLeftUnfinished)
{
    const std::string kCutWarning =
        "drawstat: run.txt:2: 警告: 最後の行に改行がありません（途中で切れた結果？）.この行は使いません\n";
    const std::string kNotResults = "drawstat: run.txt:2: 改行のない最後の行は結果の行ではない\n";
    struct CutLog {
        std::string log;
        std::string messages;
        ReadResult result;
    };
    const CutLog logs[] = {
        {"   97\n  15", kCutWarning, ReadResult::trusted},
        {"   97\n       2   155        25", kCutWarning, ReadResult::trusted},
        {"   97\n" + kTableHeader.substr(0, 58), kCutWarning, ReadResult::trusted},
        {"   97\n----+----+-", kCutWarning, ReadResult::trusted},
        {"   97\n        1 /         97 = 1 /   97.0", kCutWarning, ReadResult::trusted},
        {"   97\n\n　総回転数：97\n大当り回",
         "drawstat: run.txt:4: 警告: 最後の行に改行がありません（途中で切れた結果？）.この行は使いません\n",
         ReadResult::trusted},
        {"   97\n\n　総回転数：97\n",
         "drawstat: run.txt:3: 警告: 全試行終了後情報が途中で終わっています（途中で切れた結果？）\n",
         ReadResult::trusted},
        // Too long for any line, refused as such, or bytes no line of results holds.
        {"   97\n" + std::string(kLongestLine + 1, '5'),
         "drawstat: run.txt:2: 結果の行としては長すぎます（4096バイトを超えます）.残りは検査しません\n",
         ReadResult::untrusted},
        {"   97\n   12 junk", kNotResults, ReadResult::untrusted},
        {"   97\n<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg" + std::string(3000, ' '), kNotResults,
         ReadResult::untrusted},
    };
    for (const CutLog& log : logs) {
        SCOPED_TRACE(log.log.substr(0, 40));
        FileRead reading = read_log(to_cp932(log.log));
        EXPECT_EQ(to_build_encoding(log.messages), reading.messages);
        EXPECT_EQ(log.result, reading.result);
        EXPECT_EQ("97x1 ", reading.counts);
    }
}

// The reading stops at the last problem it reports: nothing after it is looked at, not even a
// last line cut off, which would have its warning.
TEST(StatFileReading, StopsCheckingAFileAfterTwentyProblems)
{
    std::string log;
    std::string messages;
    for (int line = 1; line <= 25; ++line) {
        log += "hello\n";
        if (line <= kMostProblemsPerFile)
            messages += "drawstat: run.txt:" + std::to_string(line) +
                        ": drawone・drawtwoの結果の行ではありません\n";
    }
    messages += "drawstat: run.txt: 問題が多すぎるため、残りは検査しません\n";
    for (std::size_t piece : {std::string::npos, std::size_t{1}}) {
        FileRead reading = read_log(log + "   97", piece);
        EXPECT_EQ(to_build_encoding(messages), reading.messages);
        EXPECT_EQ(ReadResult::untrusted, reading.result);
    }
}

}  // namespace
