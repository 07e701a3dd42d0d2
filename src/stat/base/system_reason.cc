/*
 * Looks up an error number in a table of Japanese texts and falls back on the C library's wording.
 */
#include "stat/base/system_reason.h"

#include <cerrno>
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

}  // namespace

const char* system_reason(int error)
{
    for (const Reason& reason : kReasons)
        if (reason.error == error)
            return reason.text;
    // The table's texts last for the whole run, but strerror may reuse its buffer, so a caller
    // must use or copy this one before another call.
    return std::strerror(error);
}
