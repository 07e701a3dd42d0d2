#include "stat/base/messages.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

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
};

const char* system_reason(int error)
{
    for (const Reason& reason : kReasons)
        if (reason.error == error)
            return reason.text;
    return std::strerror(error);
}

}  // namespace

void log_problem(ProblemLog& log, Count line, const std::string& text)
{
    if (log.ignoring_rest)
        return;
    const char* name = log.name.c_str();
    std::fprintf(log.messages, "drawstat: %s:%lld: %s\n", name, line, text.c_str());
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
    std::fprintf(messages, "drawstat: %s: %s\n", name, system_reason(error));
}

std::string problem_text(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    va_list measured;
    va_copy(measured, values);
    int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, values);
    va_end(values);
    return text;
}
