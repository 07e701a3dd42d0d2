/*
 * Writes the banner and the usage text to standard error, in the build's encoding. Both take their
 * colours from paint() at the moment of writing, so the palette has to be settled before either is
 * called.
 */
#include "front/banner.h"

#include <cstdio>

#include "common/screen_texts.h"
#include "common/status.h"
#include "common/text_encoding.h"

void write_banner(const Edition& edition)
{
    // The first line ends without a reset; the second line's cyan takes over.
    std::fprintf(stderr, encoded<kBannerTitleFormat>, paint(Colour::cyan_background),
                 paint(Colour::green), paint(edition.label_colour), edition.label);
    // This reset is the only one in the banner, so it also ends the colours the title line left
    // on.
    write_status(encoded<kBannerSocietyFormat>, Colour::cyan);
}

void write_usage(const Edition& edition)
{
    // The three "%s" take the colour, the program name and the reset, in that order; a literal
    // percent sign added to this text would have to be doubled.
    write_status(encoded<"%s"
                          "使い方 : %s [-p][-n回数][-w回数][-s数値][-m][-i][-t][-b][-l][<file>]\n"
                          "    p : プレーン表示（出力画面の色付けなし）\n"
                          "    n : 試行回数指定\n"
                          "    w : 大当り回数指定\n"
                          "    s : 乱数初期値指定\n"
                          "    m : 大当り回数をつけて表示\n"
                          "    i : 大当り毎にその時点までの情報を表示\n"
                          "    t : 全試行終了後情報を表示\n"
                          "    b : 試行中は大当り1000回毎の簡略表示のみとし全試行終了後情報を表示\n"
                          "    l : 表形式で表示（この場合-m, -i, -bの指定は無効）\n"
                          " file : 指定したファイルに結果を出力（コマンドラインで最後に指定）\n"
                          "%s">,
                 Colour::yellow, edition.program_name);
}
