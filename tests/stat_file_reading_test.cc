// Reading back the results of drawone and drawtwo through the stages, line by line: every layout
// in both encodings, and the damaged logs that must be refused, each with its whole message.
#include "stat/pool/file_reading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen_texts.h"
#include "stat_helpers.h"
#include "stat_logs.h"
#include "text_encoding.h"

namespace {

struct FileRead {
    ReadResult result = ReadResult::unreadable;
    std::string messages;
    // "value×count" for each distinct value, in increasing order, and "| " before each run after
    // the first
    std::string counts;
    Count spins = 0;  // of every run
};

// Feeds `log` to the reading of a file named run.txt, without the replay, in pieces of `piece`
// bytes.
FileRead read_log(const std::string& log, std::size_t piece = std::string::npos)
{
    std::vector<ReadFile> runs;
    FileRead reading;
    reading.messages = written([&](std::FILE* messages) {
        FileReading file = start_file_reading("run.txt", messages, Reading::unreplayed);
        for (std::size_t start = 0; start < log.size(); start += piece)
            feed_file_reading(file, std::string_view(log).substr(start, piece));
        reading.result = finish_file_reading(file);
        runs = take_file_runs(file);
    });
    for (const ReadFile& run : runs) {
        if (&run != &runs.front())
            reading.counts += "| ";
        reading.spins += run.counts.spins;
        for (const ValueCount& entry : CountsInOrder(run.counts))
            reading.counts += std::to_string(entry.value) + "x" + std::to_string(entry.count) + " ";
    }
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

std::string brief_cut_off_warning(int line)
{
    return "drawstat: run.txt:" + std::to_string(line) +
           ": 警告: 全試行終了後情報がありません（途中で切れた結果？）\n";
}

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
        {"a table rule in the middle", kTableHeader + kTwelveTableRows.substr(0, 80) +
             kTableHeader.substr(kTableHeader.find('\n') + 1),
         "drawstat: run.txt:4: 表の見出しがファイルの先頭にありません\n"},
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
        // -b always writes the totals: brief lines without them are from a run cut off.
        {"brief lines that skip a thousand hits",
         kBriefLines + "1000000000 / 200000000000 = 1 /  200.00\n",
         "drawstat: run.txt:1: はまりがありません（-bなしで実行してください）\n"
         "drawstat: run.txt:3: 簡略表示の大当り回数が1000000000です（3000のはずです）\n" +
             brief_cut_off_warning(3)},
        {"brief lines with fewer new spins than new hits",
         kBriefLines + "      3000 /     381999 = 1 /  127.33\n",
         "drawstat: run.txt:1: はまりがありません（-bなしで実行してください）\n"
         "drawstat: run.txt:3: 簡略表示の試行回数381999が382009より少なくなっています\n" +
             brief_cut_off_warning(3)},
        {"a brief line's average off", "      1000 /     189445 = 1 /  189.45\n",
         "drawstat: run.txt:1: はまりがありません（-bなしで実行してください）\n"
         "drawstat: run.txt:1: 平均が189.45です（189445回転 / 1000回の大当りなら189.44）\n" +
             brief_cut_off_warning(1)},
        {"layouts mixed", list.substr(0, 6) + hits.substr(15, 15),
         "drawstat: run.txt:2: 一覧の行の後に-mつきの一覧の行があります\n"},
        {"a table row among list lines", running.substr(0, 25) + kTwelveTableRows.substr(0, 80),
         "drawstat: run.txt:2: -iつきの一覧の行の後に表があります\n"},
        // After the totals come the next run's lines, or the screen's: anything else ends the
        // checking, and a blank line is the completion message's.
        {"a line after the totals",
         list.substr(0, 12) + "\n　総回転数：252\n大当り回数：2\n平均はまり： 126.00\n最大はまり：155\n" +
             "hello\n" + list.substr(18, 6),
         "drawstat: run.txt:8: 全試行終了後情報の後に行があります\n"},
        {"a blank line after the totals, and a run",
         list.substr(0, 12) + "\n　総回転数：252\n大当り回数：2\n平均はまり： 126.00\n最大はまり：155\n\n" +
             list.substr(18, 6),
         "drawstat: run.txt:9: 全試行終了後情報の後に行があります\n"},
        {"a blank line after the totals at the end",
         list.substr(0, 12) + "\n　総回転数：252\n大当り回数：2\n平均はまり： 126.00\n最大はまり：155\n\n",
         "drawstat: run.txt:8: 全試行終了後情報の後に行があります\n"},
        {"a blank line that starts no totals", list.substr(0, 6) + "\n" + list.substr(6, 6),
         "drawstat: run.txt:3: 全試行終了後情報の総回転数ではありません\n"},
        {"a foreign line", list.substr(0, 6) + "hello\n",
         "drawstat: run.txt:2: drawone・drawtwoの結果の行ではありません\n"},
        // A whole number alone, before any line of results, says once how such a file is read.
        {"bare numbers", "97\n155\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません（整数だけの行は--numbersで読めます）\n"
         "drawstat: run.txt:2: drawone・drawtwoの結果の行ではありません\n"},
        {"a number one column short", "  97\n   98\n  99\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません（整数だけの行は--numbersで読めます）\n"
         "drawstat: run.txt:3: drawone・drawtwoの結果の行ではありません\n"},
        {"a leading zero", "   97\n00097\n",
         "drawstat: run.txt:2: drawone・drawtwoの結果の行ではありません\n"},
        {"a sign", "  +97\n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"},
        {"spaces at the end", "   97 \n",
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません（整数だけの行は--numbersで読めます）\n"},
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

const std::string kTwoCounts = "97x1 155x1 ";
const std::string kTotals = "\n　総回転数：2161\n大当り回数：12\n平均はまり： 180.08\n最大はまり：471\n";

struct LogRead {
    const char* what;
    std::string log;
    std::string counts;
    std::string messages = "";
    ReadResult result = ReadResult::trusted;
};

void expect_read_in_both_encodings_and_any_pieces(const LogRead& log)
{
    for (bool cp932 : {false, true})
        for (std::size_t piece : {std::string::npos, std::size_t{1}, std::size_t{7}}) {
            SCOPED_TRACE(std::string(log.what) + (cp932 ? ", code page 932" : ", UTF-8") +
                         ", pieces of " + std::to_string(piece));
            FileRead reading = read_log(cp932 ? to_cp932(log.log) : log.log, piece);
            EXPECT_EQ(to_build_encoding(log.messages), reading.messages);
            EXPECT_EQ(log.result, reading.result);
            EXPECT_EQ(log.counts, reading.counts);
        }
}

// Runs appended to one file (drawone -p >> week.txt) are read one after another, each checked as
// a file of its own: a run begins where only a run's start can be, with hit number 1, running
// spins that are the first interval alone, the table's header, after the totals. A plain list
// shows no start but to the replay (stat_kept_logs_test.cc).
TEST(StatFileReading, ReadsRunsAppendedInOneFileEachAsAFileOfItsOwn)
{
    const std::string list = twelve_list(false, false);
    const std::string hits = twelve_list(true, false);
    const std::string running = twelve_list(false, true);
    const std::string twelve_then_two = kTwelveCounts + "| " + kTwoCounts;
    const LogRead logs[] = {
        {"-m", hits + first_lines(hits, 2), twelve_then_two},
        {"-i", running + first_lines(running, 2), twelve_then_two},
        {"-m -i", kTwelveHitsRunning + first_lines(kTwelveHitsRunning, 2), twelve_then_two},
        {"-l", kTableHeader + kTwelveTableRows + kTableHeader + kTwelveTableRows,
         kTwelveCounts + "| " + kTwelveCounts},
        {"-t, then a plain list", list + kTotals + first_lines(list, 2), twelve_then_two},
        {"-l -t, then -m -i", kTableHeader + kTwelveTableRows + kTotals + first_lines(kTwelveHitsRunning, 2),
         twelve_then_two},
        {"a plain list, then a table", list + kTableHeader + kTwelveTableRows,
         kTwelveCounts + "| " + kTwelveCounts},
        {"a plain list, then another", list + first_lines(list, 2), "6x1 33x1 39x1 44x1 97x2 135x1 155x2 195x1 252x1 310x1 424x1 471x1 "},
    };
    for (const LogRead& log : logs)
        expect_read_in_both_encodings_and_any_pieces(log);
}

TEST(StatFileReading, SaysWhichRunAProblemOfALaterRunIsIn)
{
    const LogRead logs[] = {
        {"a hit number off", kTwelveHitsRunning + "       1    97         97   97.00\n       3   155        252   84.00\n",
         kTwelveCounts + "| " + kTwoCounts,
         "drawstat: run.txt:14: 2番目の実行（13行目から）：大当り番号が3です（2のはずです）\n",
         ReadResult::untrusted},
        {"totals cut off", kTwelveHitsRunning + first_lines(kTwelveHitsRunning, 1) + "\n　総回転数：97\n",
         kTwelveCounts + "| 97x1 ",
         "drawstat: run.txt:15: 警告: 2番目の実行（13行目から）：全試行終了後情報が途中で終わっています（途中で切れた結果？）\n"},
    };
    for (const LogRead& log : logs)
        expect_read_in_both_encodings_and_any_pieces(log);
}

// A forged file must not have a run begun at every line: each is sought among the seeds and
// named in the report.
TEST(StatFileReading, ReadsAThousandRunsOfAFileAtMost)
{
    std::string log;
    for (int run = 0; run <= kMostRunsPerFile; ++run)
        log += "       1    97\n";
    FileRead reading = read_log(log);
    EXPECT_EQ(to_build_encoding("drawstat: run.txt:1001: 1000番目の実行（1000行目から）："
                                "1つのファイルで読む実行は1000個までです\n"),
              reading.messages);
    EXPECT_EQ(ReadResult::untrusted, reading.result);
}

// What the programs show on the screen, in UTF-8, with colours or without.
std::string screen(const std::string& text)
{
    return from_build_encoding(text);
}

const std::string kScreenLeftOut =
    "drawstat: run.txt:1: 警告: drawone・drawtwoの画面の表示の行があります.画面の行は使いません\n";

// A saved screen (drawone > all.txt 2>&1) holds the banner before the results, the log file's
// message and the progress lines, and the completion message after them, each with its colours
// unless -p: they are left out with their blank lines, said once; any other text is refused.
TEST(StatFileReading, LeavesOutTheProgramsScreenInASavedScreen)
{
    const std::string progress = "　\x1b[32m大当り    1000回        試行    194096回\x1b[0m\n";
    const LogRead logs[] = {
        {"coloured, a list", screen(banner_text("drawone", false)) + twelve_list(false, false) +
                                 screen(completion_text(false)),
         kTwelveCounts, kScreenLeftOut},
        {"plain, a table with its totals",
         screen(banner_text("drawtwo", true)) + kTableHeader + kTwelveTableRows + kTotals +
             screen(completion_text(true)),
         kTwelveCounts, kScreenLeftOut},
        {"interrupted, its results not all written",
         screen(banner_text("drawone", false)) + kTwelveHitsRunning + kTwelveTotalsAt2200 +
             screen(interrupted_text(false)) + screen(write_failure_text(false)),
         kTwelveCounts, kScreenLeftOut},
        {"results in a log file", screen(banner_text("drawone", false)) +
                                      screen(logging_text("./a/log :1.txt", false)) + progress +
                                      screen(completion_text(false)),
         "", kScreenLeftOut},
        {"two saved screens", screen(banner_text("drawone", true)) + twelve_list(true, false) +
                                  screen(completion_text(true)) + screen(banner_text("drawtwo", true)) +
                                  first_lines(twelve_list(true, false), 2) + screen(completion_text(true)),
         kTwelveCounts + "| " + kTwoCounts, kScreenLeftOut},
        {"another edition's banner", replace_all(screen(banner_text("drawone", true)), "２－Ａ", "２－Ｃ") + twelve_list(false, false),
         kTwelveCounts,
         "drawstat: run.txt:1: drawone・drawtwoの結果の行ではありません\n"
         "drawstat: run.txt:2: 警告: drawone・drawtwoの画面の表示の行があります.画面の行は使いません\n",
         ReadResult::untrusted},
        {"a changed completion message", twelve_list(false, false) + "\n\a終了しませんでした.\n", kTwelveCounts,
         "drawstat: run.txt:14: 全試行終了後情報の総回転数ではありません\n", ReadResult::untrusted},
    };
    for (const LogRead& log : logs)
        expect_read_in_both_encodings_and_any_pieces(log);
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
