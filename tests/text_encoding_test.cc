#include "common/text_encoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text_encoding.h"

// The encoder is checked against the system's own code page 932 converter, so that a wrong
// entry in the table cannot hide behind a test that uses the same table.
TEST(TextEncoding, EncodesLikeCodePage932)
{
    EXPECT_EQ(to_cp932("終了しました."), std::string(cp932<"終了しました.">));
    EXPECT_EQ(to_cp932("  大当り数   試行回数 平均ﾊﾏﾘ\n"),
              std::string(cp932<"  大当り数   試行回数 平均ﾊﾏﾘ\n">));
}

TEST(TextEncoding, EveryTableEntryMatchesCodePage932)
{
    for (shift_jis::Mapping mapping : shift_jis::kDoubleByte) {
        std::string expected = to_cp932(utf8_of(mapping.code_point));
        std::string actual = {static_cast<char>(mapping.code >> 8),
                              static_cast<char>(mapping.code & 0xFF)};
        EXPECT_EQ(expected, actual) << "U+" << std::hex << static_cast<unsigned>(mapping.code_point);
    }
}

// The encoder takes the first entry of a character; a second one is only weight, and where its
// code differed it would never be read.
TEST(TextEncoding, NoCharacterHasTwoTableEntries)
{
    std::set<char32_t> seen;
    for (shift_jis::Mapping mapping : shift_jis::kDoubleByte)
        EXPECT_TRUE(seen.insert(mapping.code_point).second)
            << "U+" << std::hex << static_cast<unsigned>(mapping.code_point);
}

TEST(TextEncoding, KeepsTrailBytesThatLookLikeAsciiAndHalfWidthKana)
{
    // The trail byte of 表 is a backslash and that of － a vertical bar.
    EXPECT_EQ(std::string("\x95\x5C\x81\x7C"), std::string(cp932<"表－">));
    EXPECT_EQ(std::string("\xCA\xCF\xD8"), std::string(cp932<"ﾊﾏﾘ">));
    EXPECT_EQ(std::string("\x1b[0m%5d\n\a"), std::string(cp932<"\x1b[0m%5d\n\a">));
}

TEST(TextEncoding, PrintsInTheEncodingOfTheBuild)
{
    EXPECT_EQ(std::string("平均ﾊﾏﾘ：%7.2f\n"), std::string(utf8<"平均ﾊﾏﾘ：%7.2f\n">));
    EXPECT_EQ(to_build_encoding("　総回転数：%lld\n"), std::string(encoded<"　総回転数：%lld\n">));
}
