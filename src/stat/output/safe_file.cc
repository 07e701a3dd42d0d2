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

namespace {

// The permissions a newly created file would get, which mkstemp's 0600 would otherwise narrow.
mode_t new_file_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool write_all(int descriptor, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t wrote = write(descriptor, text.data() + written, text.size() - written);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        written += static_cast<std::size_t>(wrote);
    }
    return true;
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

// Without O_TRUNC, which a device has no use for; without blocking on a FIFO that no one reads,
// which fails at once instead.
bool write_through(const std::string& target, const std::string& text)
{
    int descriptor = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    bool written = fcntl(descriptor, F_SETFL, 0) == 0 && write_all(descriptor, text);
    int error = errno;
    if (close(descriptor) != 0 && written)
        return false;
    errno = error;
    return written;
}

bool replace_whole(const std::string& target, const std::string& text)
{
    std::string scratch = target + ".XXXXXX";
    int descriptor = mkstemp(scratch.data());
    if (descriptor < 0)
        return false;
    bool written = write_all(descriptor, text) && fchmod(descriptor, new_file_mode()) == 0;
    int error = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(scratch.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written)
        unlink(scratch.c_str());
    errno = error;
    return written;
}

}  // namespace

bool write_file_safely(const char* path, const std::string& text, std::FILE* messages)
{
    std::string target;
    bool written = false;
    switch (find_plot_target(path, target)) {
    case PlotTarget::replaced:
        written = replace_whole(target, text);
        break;
    case PlotTarget::written_through:
        written = write_through(target, text);
        break;
    default:
        break;
    }
    if (!written) {
        int error = errno;
        report_system_refusal(messages, escaped_name(path).c_str(), error);
    }
    return written;
}

namespace {

// The same file by device and inode; a terminal or another character device may be read and
// written at once without harm.
bool same_file(const struct stat& plot, const struct stat& input)
{
    return plot.st_dev == input.st_dev && plot.st_ino == input.st_ino && !S_ISCHR(plot.st_mode);
}

void report_plot_on_input(const char* path, std::FILE* messages)
{
    std::fprintf(messages, encoded<"drawstat: %s: 入力のファイルには図を書きません\n">,
                 escaped_name(path).c_str());
}

}  // namespace

bool plot_is_not_an_input(const char* path, const std::vector<const char*>& files,
                          std::FILE* messages)
{
    struct stat plot;
    if (stat(path, &plot) != 0)
        return true;
    struct stat input;
    for (const char* file : files) {
        if (!is_standard_input(file) && stat(file, &input) == 0 && same_file(plot, input)) {
            report_plot_on_input(path, messages);
            return false;
        }
    }
    if (reads_standard_input(files) && fstat(STDIN_FILENO, &input) == 0 && same_file(plot, input)) {
        report_plot_on_input(path, messages);
        return false;
    }
    return true;
}
