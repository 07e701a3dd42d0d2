// End-to-end: results sent to a log file, the progress line, and results that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "screen_texts.h"
#include "sgr_screen.h"
#include "text_encoding.h"

namespace {

const std::string kDrawOne = DRAWONE_PATH;

const std::string kPlainBanner = banner_text("drawone", true);
const std::string kColourBanner = banner_text("drawone", false);
const std::string kColourCompletion = completion_text(false);
const std::string kPlainCompletion = completion_text(true);
const std::string kPlainWriteFailure = write_failure_text(true);

std::string plain_logging_message(const std::string& name)
{
    return logging_text(name, true);
}

}  // namespace

TEST(LogFile, HoldsWhatStandardOutputWouldHaveHeld)
{
    TemporaryFolder folder;
    ProgramResult result =
        run_program(kDrawOne, {"-p", "-s1", "-w12", "-l", "-t", "out.txt"}, folder.path());
    EXPECT_EQ("", result.out);
    EXPECT_EQ(run_program(kDrawOne, {"-p", "-s1", "-w12", "-l", "-t"}).out,
              read_file(folder.file("out.txt")));
    EXPECT_EQ(kPlainBanner + plain_logging_message("out.txt") + kPlainCompletion, result.err);
    EXPECT_EQ(0, result.status);
}

TEST(LogFile, EmptiesAnExistingFileAndIgnoresTheArgumentsAfterIt)
{
    TemporaryFolder folder;
    write_file(folder.file("out.txt"), std::string(100000, 'x'));
    ProgramResult result =
        run_program(kDrawOne, {"-p", "-s1", "-w3", "./out.txt", "-t", "-x"}, folder.path());
    EXPECT_EQ("   97\n  155\n  135\n", read_file(folder.file("out.txt")));
    EXPECT_EQ(kPlainBanner + plain_logging_message("./out.txt") + kPlainCompletion, result.err);
    EXPECT_EQ(0, result.status);
}

TEST(LogFile, KeepsStatusMessagesOutWhenStandardErrorIsClosed)
{
    TemporaryFolder folder;
    int status = spawn_and_wait(kDrawOne, {"-p", "-s1", "-w3", "out.txt"}, folder.path(),
                                folder.file("stdout"), "");
    EXPECT_EQ("   97\n  155\n  135\n", read_file(folder.file("out.txt")));
    EXPECT_EQ("", read_file(folder.file("stdout")));
    EXPECT_EQ(0, status);
}

TEST(LogFile, ColoursTheMessagesAroundTheNameAsGiven)
{
    TemporaryFolder folder;
    ProgramResult result = run_program(kDrawOne, {"-s2", "-w1000", "-b", "out.txt"}, folder.path());
    EXPECT_EQ(kColourBanner +
                  to_build_encoding("\x1b[0;36mログファイル \x1b[0;30;46mout.txt\x1b[0;36m に結果を出力します.\x1b[0m\n"
                           "　\x1b[32m大当り    1000回        試行    189445回\x1b[0m\n") +
                  kColourCompletion,
              result.err);
    EXPECT_EQ("", sgr_screen::hidden_text_as_printed(result.err));
}

TEST(LogFile, NameThatCannotBeOpenedEndsWithStatusTwoBeforeAnySpin)
{
    TemporaryFolder folder;
    mkdir(folder.file("folder").c_str(), 0755);
    mkdir(folder.file("locked").c_str(), 0555);
    std::vector<std::string> names = {"missing/out.txt", "folder", "."};
    if (geteuid() != 0)  // root writes into any folder
        names.push_back("locked/out.txt");
    for (const std::string& name : names) {
        ProgramResult result = run_program(kDrawOne, {"-s1", "-w3", name}, folder.path());
        EXPECT_EQ("", result.out) << name;
        EXPECT_EQ(kColourBanner + to_build_encoding("\x1b[31mログファイルがオープンできません.\x1b[0m\n"),
                  result.err)
            << name;
        EXPECT_EQ("", sgr_screen::hidden_text_as_printed(result.err)) << name;
        EXPECT_EQ(2, result.status) << name;
    }
}

TEST(LogFile, ShowsProgressEveryThousandHitsInEveryLayout)
{
    const std::string progress = to_build_encoding("　大当り    1000回        試行    189445回\n"
                                          "　大当り    2000回        試行    381009回\n");
    for (const char* layout : {"-m", "-l", "-b"}) {
        TemporaryFolder folder;
        std::vector<std::string> arguments = {"-p", "-s2", "-w2000", layout};
        ProgramResult screen = run_program(kDrawOne, arguments);
        arguments.push_back("log.txt");
        ProgramResult logged = run_program(kDrawOne, arguments, folder.path());
        EXPECT_EQ(kPlainBanner + plain_logging_message("log.txt") + progress + kPlainCompletion,
                  logged.err)
            << layout;
        EXPECT_EQ(screen.out, read_file(folder.file("log.txt"))) << layout;
        // Without a log file there is no progress line.
        EXPECT_EQ(kPlainBanner + kPlainCompletion, screen.err) << layout;
    }
}

TEST(ResultsFailure, FullDeviceEndsWithTheMessageAndStatusTwo)
{
    TemporaryFolder folder;
    ASSERT_EQ(0, symlink("/dev/full", folder.file("full").c_str()));

    ProgramResult logged = run_program(kDrawOne, {"-p", "-s1", "-w5", "full"}, folder.path());
    EXPECT_EQ(kPlainBanner + plain_logging_message("full") + kPlainCompletion + kPlainWriteFailure,
              logged.err);
    EXPECT_EQ(2, logged.status);

    ProgramResult standard_output =
        run_program(kDrawOne, {"-s1", "-w5"}, folder.path(), "/dev/full");
    EXPECT_EQ(kColourBanner + kColourCompletion +
                  to_build_encoding("\x1b[31m結果を出力できませんでした.\x1b[0m\n"),
              standard_output.err);
    EXPECT_EQ("", sgr_screen::hidden_text_as_printed(standard_output.err));
    EXPECT_EQ(2, standard_output.status);
}
