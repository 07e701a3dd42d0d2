#pragma once
#include "common/text_encoding.h"

// What the programs show on the screen (standard error) around a run, declared once here as they
// write them and as drawstat knows them again in a saved screen (`drawone > all.txt 2>&1`). All
// but the editions' labels are printf formats: a status message holds its colour's text in its
// first "%s" and the reset in its last, with the values between (write_status). The usage text
// is not among them: it comes with no run.

// The banner: the title with the edition's label, then the society's line and a blank line.
inline constexpr shift_jis::Utf8Text kBannerTitleFormat{"%sＺＥＫＵＬＯ%s【ヌカロテ】%s%s\n"};
inline constexpr shift_jis::Utf8Text kBannerSocietyFormat{"%s1994.9.8 ヌカロテ抽選研究会%s\n\n"};
inline constexpr shift_jis::Utf8Text kDrawOneLabel{"ＲＯＵＮＤ・２－Ａ"};
inline constexpr shift_jis::Utf8Text kDrawTwoLabel{"ＲＯＵＮＤ・２－Ｂ"};

// The log file: opened, with its name on the cyan background, or not; and while results go to
// it, the progress line at every thousandth hit.
inline constexpr shift_jis::Utf8Text kLogFileOpenedFormat{
    "%sログファイル %s%s%s に結果を出力します.%s\n"};
inline constexpr shift_jis::Utf8Text kLogFileNotOpenedFormat{"%sログファイルがオープンできません.%s\n"};
inline constexpr shift_jis::Utf8Text kProgressLineFormat{"　%s大当り%8lld回        試行%10lld回%s\n"};

// The run's end: completed, with the bell, or stopped; and a failed write of the results.
inline constexpr shift_jis::Utf8Text kCompletionFormat{"\n\a%s終了しました.%s\n"};
inline constexpr shift_jis::Utf8Text kInterruptedFormat{"\n%s中断しました.%s\n"};
inline constexpr shift_jis::Utf8Text kResultsNotWrittenFormat{"%s結果を出力できませんでした.%s\n"};
