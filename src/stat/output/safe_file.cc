#include "stat/output/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "common/text_encoding.h"
#include "stat/base/messages.h"
#include "stat/base/names.h"
#include "stat/base/standard_input.h"
#include "stat/output/standard_output.h"

namespace {

// The permissions a newly created file would get, which mkstemp's 0600 would otherwise narrow.
mode_t new_file_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Each write that went through shows the stop handlers that the ending is not stuck.
bool write_all(int descriptor, const std::string& text)
{
    return write_noting_progress(descriptor, text.data(), text.size()) == text.size();
}

// A path that names nothing, or a symbolic link that leads to nothing, ends here: the name at
// the end of its links, where a new file is to be made.
constexpr int kMostLinks = 40;

bool end_of_links(const char* path, std::string& target)
{
    target = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::vector<char> link(PATH_MAX);
        ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length < 0)
            return errno == EINVAL || errno == ENOENT;
        std::string to(link.data(), static_cast<std::size_t>(length));
        std::size_t slash = target.rfind('/');
        target = to.front() == '/' || slash == std::string::npos ? to
                                                                 : target.substr(0, slash + 1) + to;
    }
    errno = ELOOP;
    return false;
}

// Where the plot goes. A regular file, or nothing yet, is replaced whole by a renamed new file,
// at the end of the links that lead to it, so that the links stay; a folder too, for the rename
// to refuse. Anything else, a device or a FIFO, is written through, for a rename would put a
// regular file in the node's place.
enum class PlotTarget { replaced, written_through, unusable };

PlotTarget find_plot_target(const char* path, std::string& target)
{
    struct stat found;
    if (stat(path, &found) != 0) {
        if (errno == ENOENT && end_of_links(path, target))
            return PlotTarget::replaced;
        return PlotTarget::unusable;
    }
    if (!S_ISREG(found.st_mode) && !S_ISDIR(found.st_mode)) {
        target = path;
        return PlotTarget::written_through;
    }
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr)
        return PlotTarget::unusable;
    target = resolved;
    std::free(resolved);
    return PlotTarget::replaced;
}

// Opening a FIFO for writing without waiting fails with ENXIO when no one reads it.
constexpr const char* kFifoWithoutReader = encoded<"読み手のいない名前付きパイプです">;

bool is_fifo(const std::string& path)
{
    struct stat found;
    return stat(path.c_str(), &found) == 0 && S_ISFIFO(found.st_mode);
}

bool report_write_through_failure(const char* path, const std::string& target,
                                  std::FILE* messages)
{
    int error = errno;
    if (error == ENXIO && is_fifo(target))
        report_refusal(messages, shown_name(path).c_str(), kFifoWithoutReader);
    else
        report_system_refusal(messages, shown_name(path).c_str(), error);
    return false;
}

// Without O_TRUNC, which a device has no use for; without blocking on a FIFO that no one reads,
// which fails at once instead. The open itself asks whether the user may write the node.
bool write_through(const char* path, const std::string& target, const std::string& text,
                   std::FILE* messages)
{
    int descriptor = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return report_write_through_failure(path, target, messages);
    bool written = fcntl(descriptor, F_SETFL, 0) == 0 && write_all(descriptor, text);
    int error = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written)
        report_system_refusal(messages, shown_name(path).c_str(), error);
    return written;
}

std::string folder_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder where the new file is made beside `target`, as the messages name it: as the user
// named it, unless the name is a symbolic link, which leads elsewhere.
std::string shown_folder(const char* path, const std::string& target)
{
    struct stat named;
    bool link = lstat(path, &named) == 0 && S_ISLNK(named.st_mode);
    return folder_of(link ? target : std::string(path));
}

// The rename needs only the folder's permission, which would let a plot replace a file the user
// may not write: one made read-only, or another user's. So the file itself is asked, as the user
// who writes it (AT_EACCESS: the effective user, as open would ask).
bool may_replace(const char* path, const std::string& target, const struct stat* replaced,
                 std::FILE* messages)
{
    if (replaced == nullptr || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0)
        return true;
    int error = errno;
    report_system_refusal(messages, shown_name(path).c_str(), error);
    return false;
}

// The new file takes over the permissions of the file it replaces, and its owner where the user
// may give it (root may, any user the group of their own); set-id bits are not carried, as any
// write but root's clears them. A file made anew gets what a created file would.
bool take_over_mode(int descriptor, const struct stat* replaced)
{
    if (replaced == nullptr)
        return fchmod(descriptor, new_file_mode()) == 0;
    if (fchown(descriptor, replaced->st_uid, replaced->st_gid) != 0 &&
        fchown(descriptor, static_cast<uid_t>(-1), replaced->st_gid) != 0) {
        // The user's own, as a file they made would be.
    }
    constexpr mode_t kPermissions = 0777;
    return fchmod(descriptor, replaced->st_mode & kPermissions) == 0;
}

// Written to a new file beside `target`, which is then renamed into place.
bool replace_whole(const char* path, const std::string& target, const std::string& text,
                   std::FILE* messages)
{
    struct stat found;
    bool regular = stat(target.c_str(), &found) == 0 && S_ISREG(found.st_mode);
    const struct stat* replaced = regular ? &found : nullptr;
    if (!may_replace(path, target, replaced, messages))
        return false;
    std::string scratch = target + ".XXXXXX";
    int descriptor = mkstemp(scratch.data());
    if (descriptor < 0) {
        int error = errno;
        report_folder_refusal(messages, shown_name(path).c_str(),
                              escaped_name(shown_folder(path, target)).c_str(), error);
        return false;
    }
    bool written = write_all(descriptor, text) && take_over_mode(descriptor, replaced);
    int error = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(scratch.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(scratch.c_str());
        report_system_refusal(messages, shown_name(path).c_str(), error);
    }
    return written;
}

}  // namespace

bool write_file_safely(const char* path, const std::string& text, std::FILE* messages)
{
    std::string target;
    switch (find_plot_target(path, target)) {
    case PlotTarget::replaced:
        return replace_whole(path, target, text, messages);
    case PlotTarget::written_through:
        return write_through(path, target, text, messages);
    default:
        int error = errno;
        report_system_refusal(messages, shown_name(path).c_str(), error);
        return false;
    }
}

namespace {

bool same_node(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The file to be read that is `node`, by device and inode, or "-" when standard input reads
// `node`; null for none.
const char* input_at(const struct stat& node, const std::vector<const char*>& files)
{
    struct stat input;
    for (const char* file : files)
        if (!is_standard_input(file) && stat(file, &input) == 0 && same_node(node, input))
            return file;
    if (reads_standard_input(files) && fstat(STDIN_FILENO, &input) == 0 && same_node(node, input))
        return "-";
    return nullptr;
}

}  // namespace

// A terminal or another character device may be read and written at once without harm.
bool plot_is_not_an_input(const char* path, const std::vector<const char*>& files,
                          std::FILE* messages)
{
    struct stat plot;
    if (stat(path, &plot) != 0 || S_ISCHR(plot.st_mode) || input_at(plot, files) == nullptr)
        return true;
    report_refusal(messages, shown_name(path).c_str(), encoded<"入力のファイルには図を書きません">);
    return false;
}

// Only a regular file can be both: a pipe, a terminal or /dev/null is no file being read.
bool output_is_not_an_input(const std::vector<const char*>& files, std::FILE* messages)
{
    struct stat output;
    if (fstat(STDOUT_FILENO, &output) != 0 || !S_ISREG(output.st_mode))
        return true;
    const char* input = input_at(output, files);
    if (input == nullptr)
        return true;
    report_refusal(messages, shown_name(input).c_str(),
                   encoded<"標準出力が入力のファイルなので、結果を書きません">);
    return false;
}
