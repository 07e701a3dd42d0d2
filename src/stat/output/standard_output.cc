#include "stat/output/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "common/stop_request.h"

std::size_t write_noting_progress(int descriptor, const char* bytes, std::size_t size)
{
    std::size_t written = 0;
    while (written < size) {
        ssize_t wrote = write(descriptor, bytes + written, size - written);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break;
        note_output_written();
        written += static_cast<std::size_t>(wrote);
    }
    return written;
}

namespace {

// Returns what was written, short of `size` after an error, as the stream expects.
ssize_t write_to_standard_output(void*, const char* bytes, std::size_t size)
{
    return static_cast<ssize_t>(write_noting_progress(STDOUT_FILENO, bytes, size));
}

int close_output(void*)
{
    return close(STDOUT_FILENO);
}

}  // namespace

std::FILE* open_standard_output()
{
    cookie_io_functions_t functions = {};
    functions.write = write_to_standard_output;
    functions.close = close_output;
    std::FILE* stream = fopencookie(nullptr, "w", functions);
    // A terminal shows each write at once, as prepare_standard_output has stdout do.
    if (stream != nullptr && isatty(STDOUT_FILENO))
        std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}
