/*
 * Turns problems, warnings and system errors into lines on the message stream the caller supplies.
 * An error number is looked up in a table of Japanese sentences, with a numbered sentence as
 * fallback, and the result goes out through one of the two refusal reporters. Problems are also
 * counted in the caller's ProblemLog, which silences them at a limit; warnings and refusals bypass
 * that count.
 */
#include "stat/base/messages.h"

#include <cerrno>
#include <cstdarg>

#include "common/text_encoding.h"

namespace {

struct Reason {
    int error;
    const char* text;
};

const Reason kReasons[] = {
    {ENOENT, encoded<"ファイルやディレクトリがありません">},
    {EACCES, encoded<"アクセスが許可されていません">},
    {EPERM, encoded<"操作が許可されていません">},
    {EISDIR, encoded<"ディレクトリです">},
    {ENOTDIR, encoded<"ディレクトリではありません">},
    {EFBIG, encoded<"ファイルが大きすぎます">},
    {ENOSPC, encoded<"デバイスに空きがありません">},
    {EROFS, encoded<"読み出し専用のファイルシステムです">},
    {EIO, encoded<"入出力エラーです">},
    {ENAMETOOLONG, encoded<"ファイル名が長すぎます">},
    {ELOOP, encoded<"シンボリックリンクが多すぎます">},
    {ENXIO, encoded<"そのような装置もアドレスもありません">},
    {ENODEV, encoded<"そのような装置はありません">},
    {EAGAIN, encoded<"リソースが一時的に使えません">},
    {EINTR, encoded<"割り込まれました">},
    {EMFILE, encoded<"開いているファイルが多すぎます">},
    {ENFILE, encoded<"システム全体で開いているファイルが多すぎます">},
    {ENOMEM, encoded<"メモリが足りません">},
    {EINVAL, encoded<"引数が無効です">},
    {EBADF, encoded<"ファイル記述子が不正です">},
    {EBUSY, encoded<"装置かリソースが使用中です">},
    {ETXTBSY, encoded<"実行中のプログラムのファイルです">},
    {EDQUOT, encoded<"ディスクの使用量の制限を超えます">},
    {EEXIST, encoded<"ファイルがすでにあります">},
    {EXDEV, encoded<"別のファイルシステムへは移せません">},
    {EOVERFLOW, encoded<"値が大きすぎて扱えません">},
    {ENOTEMPTY, encoded<"ディレクトリが空ではありません">},
    {EMLINK, encoded<"リンクが多すぎます">},
    {EPIPE, encoded<"読み手のいないパイプです">},
    {ESPIPE, encoded<"シークできません">},
    {ESTALE, encoded<"ファイルハンドルが古くなっています">},
    {ETIMEDOUT, encoded<"時間切れです">},
    {EOPNOTSUPP, encoded<"対応していない操作です">},
};

// Any other error the system may give, with its number for looking it up.
constexpr const char* kUnknownReason = encoded<"システムのエラーです（番号%d）">;

// Returns a string by value since the fallback is built at run time, unlike the table's constant
// texts.
std::string system_reason(int error)
{
    for (const Reason& reason : kReasons)
        if (reason.error == error)
            return reason.text;
    return formatted(kUnknownReason, error);
}

}  // namespace

void log_problem(ProblemLog& log, Count line, const std::string& text)
{
    if (log.ignoring_rest)
        return;
    const char* name = log.name.c_str();
    std::fprintf(log.messages, "drawstat: %s:%lld: %s\n", name, line, text.c_str());
    // The count goes up before the test, so the 20th problem is still printed, followed by this
    // notice; a 21st returns at the check above.
    if (++log.problems == kMostProblemsPerFile) {
        std::fprintf(log.messages, encoded<"drawstat: %s: 問題が多すぎるため、残りは検査しません\n">,
                     name);
        log.ignoring_rest = true;
    }
}

void log_warning(const ProblemLog& log, Count line, const char* text)
{
    std::fprintf(log.messages, encoded<"drawstat: %s:%lld: 警告: %s\n">, log.name.c_str(), line, text);
}

void log_unreadable(const ProblemLog& log, int error)
{
    report_system_refusal(log.messages, log.name.c_str(), error);
}

void report_system_refusal(std::FILE* messages, const char* name, int error)
{
    // The temporary string lives until the call returns, so its pointer stays valid throughout.
    report_refusal(messages, name, system_reason(error).c_str());
}

void report_folder_refusal(std::FILE* messages, const char* name, const char* folder, int error)
{
    std::fprintf(messages, encoded<"drawstat: %s: フォルダ%sに新しいファイルを作れません：%s\n">,
                 name, folder, system_reason(error).c_str());
}

void report_refusal(std::FILE* messages, const char* name, const char* what)
{
    std::fprintf(messages, "drawstat: %s: %s\n", name, what);
}

std::string formatted_list(const char* format, va_list values)
{
    // vsnprintf uses up the list it is given, so the measuring pass runs on a copy and leaves the
    // original for the writing pass.
    va_list measured;
    va_copy(measured, values);
    int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    // A negative length means a formatting error and gives an empty text.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    // The extra byte is for the terminator: a text of 3 characters is written with a size of 4, or
    // its last character would be cut off.
    std::vsnprintf(text.data(), text.size() + 1, format, values);
    return text;
}

std::string formatted(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    std::string text = formatted_list(format, values);
    va_end(values);
    return text;
}
