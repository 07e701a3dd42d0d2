#include "stat/read/input_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "common/stop_request.h"
#include "stat/base/standard_input.h"

namespace {

// Large reads keep the system calls few; the buffer is the only memory that grows with them.
constexpr std::size_t kChunk = std::size_t{1} << 20;

// Waits until the file has bytes to read or its end, or a stop is asked for: false for the stop.
// A read would not do: the signal handlers restart it, so that a read from an idle pipe would wait
// for its writer however often the user asked to stop. The wait is cut short every so often to
// look again, which also covers a signal that comes just before it starts.
bool wait_for_input(int descriptor)
{
    constexpr int kStopCheckMilliseconds = 100;
    for (;;) {
        if (stop_requested())
            return false;
        pollfd ready = {descriptor, POLLIN, 0};
        int got = poll(&ready, 1, kStopCheckMilliseconds);
        // An error of poll's own is left to the read to report.
        if (got > 0 || (got < 0 && errno != EINTR))
            return true;
    }
}

// Opening a FIFO waits for its writer, and the handlers restart the open however often the user
// asks to stop; opened without waiting, the FIFO is waited for in the poll instead, which on
// Linux waits for a first writer rather than taking its absence for the end. The reads then
// block again, as they do on every other file.
int open_without_waiting(const char* path)
{
    int descriptor = open(path, O_RDONLY | O_NONBLOCK);
    if (descriptor < 0)
        return -1;
    int flags = fcntl(descriptor, F_GETFL);
    if (flags == -1 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        int error = errno;
        close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

}  // namespace

bool open_input(InputFile& input, const char* path)
{
    input.standard_input = is_standard_input(path);
    input.descriptor = input.standard_input ? STDIN_FILENO : open_without_waiting(path);
    if (input.descriptor < 0)
        return false;
    input.buffer = std::make_unique_for_overwrite<char[]>(kChunk);
    return true;
}

bool read_input(InputFile& input, std::string_view& bytes)
{
    bytes = {};
    for (;;) {
        if (!wait_for_input(input.descriptor))
            return true;
        ssize_t got = read(input.descriptor, input.buffer.get(), kChunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        bytes = std::string_view(input.buffer.get(), static_cast<std::size_t>(got));
        return true;
    }
}

void close_input(InputFile& input)
{
    if (!input.standard_input && input.descriptor >= 0)
        close(input.descriptor);
    input.descriptor = -1;
}
