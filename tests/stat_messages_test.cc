// drawstat's words for why the system refused a file.
#include "stat/base/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "text_encoding.h"

namespace {

// What report_system_refusal writes for `error`.
std::string refusal_of(int error)
{
    std::FILE* messages = std::tmpfile();
    report_system_refusal(messages, "run.txt", error);
    std::string text(static_cast<std::size_t>(std::ftell(messages)), '\0');
    std::rewind(messages);
    text.resize(std::fread(text.data(), 1, text.size(), messages));
    std::fclose(messages);
    return text;
}

// A reason drawstat knows is worded; any other keeps the system's number, to look it up by.
TEST(StatMessages, WordsTheSystemsReasonOrGivesItsNumber)
{
    EXPECT_EQ(to_build_encoding("drawstat: run.txt: ディレクトリです\n"), refusal_of(EISDIR));
    EXPECT_EQ(to_build_encoding("drawstat: run.txt: システムのエラーです（番号" +
                                std::to_string(ENOTSOCK) + "）\n"),
              refusal_of(ENOTSOCK));
}

}  // namespace
