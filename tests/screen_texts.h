/*
 * Each text is joined from literals and the sequences that colour() supplies, then passed once
 * through to_build_encoding as a whole. With `plain` only the colour sequences drop out; line
 * feeds and the bell stay.
 */
#pragma once
// What the programs show on the screen (standard error), in the build's encoding: each text
// written once, as the person at the console reads it, with its colours unless `plain`.
#include <string>

#include "text_encoding.h"

// `code` is what follows the escape character, bracket included: "[31m" gives ESC [31m, or an
// empty string when `plain`.
inline std::string colour(bool plain, const char* code)
{
    return plain ? "" : std::string("\x1b") + code;
}

// `program` is "drawone" or "drawtwo".
inline std::string banner_text(const std::string& program, bool plain)
{
    // Any name other than "drawtwo" gets the drawone banner.
    bool two = program == "drawtwo";
    // The green and the red or yellow sequences change only the foreground, so the cyan background
    // lasts until the 0 in "[0;36m" clears it; without that 0 the last line would be cyan on cyan.
    return to_build_encoding(colour(plain, "[0;30;46m") + "ＺＥＫＵＬＯ" + colour(plain, "[32m") +
                             "【ヌカロテ】" + colour(plain, two ? "[31m" : "[33m") +
                             (two ? "ＲＯＵＮＤ・２－Ｂ\n" : "ＲＯＵＮＤ・２－Ａ\n") +
                             colour(plain, "[0;36m") + "1994.9.8 ヌカロテ抽選研究会" +
                             colour(plain, "[0m") + "\n\n");
}

inline std::string usage_text(const std::string& program, bool plain)
{
    return to_build_encoding(
        colour(plain, "[33m") + "使い方 : " + program +
        " [-p][-n回数][-w回数][-s数値][-m][-i][-t][-b][-l][<file>]\n"
        "    p : プレーン表示（出力画面の色付けなし）\n"
        "    n : 試行回数指定\n"
        "    w : 大当り回数指定\n"
        "    s : 乱数初期値指定\n"
        "    m : 大当り回数をつけて表示\n"
        "    i : 大当り毎にその時点までの情報を表示\n"
        "    t : 全試行終了後情報を表示\n"
        "    b : 試行中は大当り1000回毎の簡略表示のみとし全試行終了後情報を表示\n"
        "    l : 表形式で表示（この場合-m, -i, -bの指定は無効）\n"
        " file : 指定したファイルに結果を出力（コマンドラインで最後に指定）\n" +
        colour(plain, "[0m"));
}

inline std::string completion_text(bool plain)
{
    // The bell sounds in plain output too.
    return to_build_encoding("\n\a" + colour(plain, "[0;36m") + "終了しました." +
                             colour(plain, "[0m") + "\n");
}

inline std::string interrupted_text(bool plain)
{
    // Unlike the completion text, this one rings no bell.
    return to_build_encoding(std::string("\n") + colour(plain, "[0;36m") + "中断しました." +
                             colour(plain, "[0m") + "\n");
}

inline std::string write_failure_text(bool plain)
{
    return to_build_encoding(colour(plain, "[31m") + "結果を出力できませんでした." +
                             colour(plain, "[0m") + "\n");
}

inline std::string logging_text(const std::string& file_name, bool plain)
{
    // `file_name` is converted together with the literals, so it must come in their encoding, not
    // the build's.
    return to_build_encoding(colour(plain, "[0;36m") + "ログファイル " +
                             colour(plain, "[0;30;46m") + file_name + colour(plain, "[0;36m") +
                             " に結果を出力します." + colour(plain, "[0m") + "\n");
}
