// End-to-end: what drawstat writes by name, and standard output, never go where they must not: a
// plot replaces only a file the user may write, keeping its permissions, and no result is written
// into a file being read.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "stat_helpers.h"
#include "text_encoding.h"

namespace {

const std::string kDrawOne = DRAWONE_PATH;
const std::string kDrawStat = DRAWSTAT_PATH;
const std::string kSetpriv = "/usr/bin/setpriv";
const std::string kShell = "/bin/sh";

struct stat status_of(const std::string& path)
{
    struct stat found = {};
    stat(path.c_str(), &found);
    return found;
}

mode_t permissions_of(const std::string& path)
{
    return status_of(path).st_mode & 0777;
}

// A folder for the test, drawone -s1 -w12 in it as twelve.txt, the run the plot of twelve hits
// draws.
class DrawStatWrittenFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, run_program(kDrawOne, {"-p", "-s1", "-w12", "twelve.txt"}, folder_.path()).status);
        ASSERT_FALSE(plot_.empty());
    }

    TemporaryFolder folder_;
    const std::string plot_ = plot_of_twelve_hits();
};

// A file replaced by the plot keeps its permissions, not those a new file would get; as root, who
// may give it, its owner too.
TEST_F(DrawStatWrittenFiles, ReplacedPlotKeepsItsPermissionsAndOwner)
{
    const std::string path = folder_.file("kept.svg");
    write_file(path, "an older plot\n");
    ASSERT_EQ(0, chmod(path.c_str(), 0640));
    bool root = geteuid() == 0;
    const uid_t owner = 65534;
    if (root) {
        ASSERT_EQ(0, chown(path.c_str(), owner, owner));
    }
    ProgramResult result = run_program(kDrawStat, {"--svg=kept.svg", "twelve.txt"}, folder_.path(),
                                       "/dev/null");
    EXPECT_EQ("", result.err);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(plot_, read_file(path));
    EXPECT_EQ(0640u, permissions_of(path));
    if (root) {
        EXPECT_EQ(owner, status_of(path).st_uid);
        EXPECT_EQ(owner, status_of(path).st_gid);
    }
}

// As an ordinary user, in a folder that user may write: a plot replaces only a file the user may
// write, and names the folder where it cannot make the new file. The refused files stay as they
// were.
TEST_F(DrawStatWrittenFiles, OrdinaryUserReplacesOnlyWhatTheUserMayWrite)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "running drawstat as another user needs root";
    if (access(kSetpriv.c_str(), X_OK) != 0)
        GTEST_SKIP() << "setpriv (Debian's util-linux) is missing";
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr)
        GTEST_SKIP() << "there is no user nobody";
    // The user reaches drawstat's copy and the shared folder through the test's own.
    ASSERT_EQ(0, chmod(folder_.path().c_str(), 0755));
    std::filesystem::copy_file(kDrawStat, folder_.file("drawstat"));
    const std::string shared = folder_.file("shared");
    std::filesystem::create_directory(shared);
    ASSERT_EQ(0, chmod(shared.c_str(), 0777));
    std::filesystem::copy_file(folder_.file("twelve.txt"), shared + "/twelve.txt");
    std::filesystem::create_directory(shared + "/locked");

    struct Target {
        const char* name;
        uid_t owner;
        mode_t permissions;
        std::string messages;  // none: replaced
    };
    const uid_t user = nobody->pw_uid;
    const Target targets[] = {
        {"read-only.svg", user, 0444, "drawstat: read-only.svg: アクセスが許可されていません\n"},
        {"roots.svg", 0, 0644, "drawstat: roots.svg: アクセスが許可されていません\n"},
        {"locked/writable.svg", user, 0666,
         "drawstat: locked/writable.svg: フォルダlockedに新しいファイルを作れません："
         "アクセスが許可されていません\n"},
        {"users.svg", user, 0600, ""},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        const std::string path = shared + "/" + target.name;
        write_file(path, "keep\n");
        ASSERT_EQ(0, chown(path.c_str(), target.owner, nobody->pw_gid));
        ASSERT_EQ(0, chmod(path.c_str(), target.permissions));
        TemporaryFolder capture;
        int status = spawn_and_wait(kSetpriv,
                                    {"--reuid=" + std::to_string(user),
                                     "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups",
                                     folder_.file("drawstat"), std::string("--svg=") + target.name,
                                     "twelve.txt"},
                                    shared, "/dev/null", capture.file("stderr"));
        bool replaced = target.messages.empty();
        EXPECT_EQ(to_build_encoding(target.messages), read_file(capture.file("stderr")));
        EXPECT_EQ(replaced ? 0 : 2, status);
        EXPECT_EQ(replaced ? plot_ : "keep\n", read_file(path));
        EXPECT_EQ(target.permissions, permissions_of(path));
        EXPECT_EQ(target.owner, status_of(path).st_uid);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shared))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::vector<std::string>({"locked", "read-only.svg", "roots.svg", "twelve.txt",
                                        "users.svg", "writable.svg"}),
              names);
}

// Standard output that is one of the files to be read is refused before anything is read or
// written: appended to, opened for reading and writing over standard input, or on either side of
// a comparison. Another file is fine.
TEST_F(DrawStatWrittenFiles, RefusesStandardOutputOntoAnInput)
{
    const std::string twelve = read_file(folder_.file("twelve.txt"));
    std::filesystem::copy_file(folder_.file("twelve.txt"), folder_.file("other.txt"));
    const std::string refused = "標準出力が入力のファイルなので、結果を書きません\n";
    struct Case {
        std::string redirected;  // drawstat's arguments and the shell's redirections
        std::string messages;
        int status;
    };
    const Case cases[] = {
        {"--histogram twelve.txt >>twelve.txt", "drawstat: twelve.txt: " + refused, 2},
        {"--histogram <twelve.txt 1<>twelve.txt", "drawstat: （標準入力）: " + refused, 2},
        {"--compare=twelve.txt other.txt >>twelve.txt", "drawstat: twelve.txt: " + refused, 2},
        {"--compare=other.txt twelve.txt >>twelve.txt", "drawstat: twelve.txt: " + refused, 2},
        {"--histogram twelve.txt >>report.txt", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.redirected);
        ProgramResult result =
            run_program(kShell, {"-c", "exec " + kDrawStat + " " + c.redirected}, folder_.path());
        EXPECT_EQ(to_build_encoding(c.messages), result.err);
        EXPECT_EQ(c.status, result.status);
        EXPECT_EQ(twelve, read_file(folder_.file("twelve.txt")));
    }
    EXPECT_EQ(run_program(kDrawStat, {"--histogram", "twelve.txt"}, folder_.path()).out,
              read_file(folder_.file("report.txt")));
}

}  // namespace
