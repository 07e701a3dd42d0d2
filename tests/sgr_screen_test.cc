#include "sgr_screen.h"

#include <gtest/gtest.h>

#include <string>

TEST(SgrScreen, FindsTextDrawnInItsOwnBackgroundColour)
{
    struct Case {
        const char* screen;    // what a program wrote, as UTF-8
        const char* expected;  // the stretches drawn unreadable, each with a line feed
    };
    const Case cases[] = {
        // The banner and log-file message as they were written when the cyan slots set only one
        // colour each: the background of the first line is never reset.
        {"\x1b[46mＺＥＫＵＬＯ\x1b[32m【ヌカロテ】\x1b[33mＲＯＵＮＤ・２－Ａ\n"
         "\x1b[36m1994.9.8 ヌカロテ抽選研究会\x1b[0m\n\n",
         "1994.9.8 ヌカロテ抽選研究会\n"},
        {"\x1b[36mログファイル \x1b[46mout.txt\x1b[36m に結果を出力します.\x1b[0m\n",
         "out.txt に結果を出力します.\n"},
        // The same texts with slots that set the whole attribute.
        {"\x1b[0;30;46mＺＥＫＵＬＯ\x1b[32m【ヌカロテ】\x1b[33mＲＯＵＮＤ・２－Ａ\n"
         "\x1b[0;36m1994.9.8 ヌカロテ抽選研究会\x1b[0m\n\n",
         ""},
        {"\x1b[0;36mログファイル \x1b[0;30;46mout.txt\x1b[0;36m に結果を出力します.\x1b[0m\n", ""},
        // 0, an empty parameter, 39 and 49 reset what they name and nothing else.
        {"\x1b[31;41mA\x1b[mB\x1b[31;41mC\x1b[0mD\x1b[32;42mE\x1b[49mF\x1b[33;43mG\x1b[39mH",
         "A\nC\nE\nG\n"},
        // A stretch ends at a line feed and at a readable character, and escapes do not end it.
        {"\x1b[30;40mab\ncd\x1b[34me\x1b[30mf\x1b[30;40mg", "ab\ncd\nfg\n"},
        // The default colours are the terminal's own and always differ.
        {"\x1b[39;49mtext\x1b[30mblack", ""},
        // Spaces, full-width ones too, show nothing whatever their colour.
        {"\x1b[36;46m \u3000 \x1b[0m", ""},
        {"\x1b[36;46m x\x1b[0m", " x\n"},
        // What the model cannot follow fails instead of passing unread.
        {"\x1b[1;36mbold", "[unknown SGR parameter '1']"},
        {"\x1b[31;41mA\x1b[2J", "A\n[escape other than SGR at byte 9]"},
        {"\x1b[38;5;208mA", "[unknown SGR parameter '38']"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, sgr_screen::hidden_text(c.screen)) << c.screen;
}
