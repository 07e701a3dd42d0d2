#include "common/results.h"

#include "common/stop_request.h"

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define DRAW_HAVE_POSIX 1
#endif

std::FILE* results_stream = stdout;

void prepare_standard_output()
{
#ifdef DRAW_HAVE_POSIX
    // With standard error closed, a log file would be opened on its descriptor and receive every
    // status message; the messages are discarded instead.
    if (fcntl(STDERR_FILENO, F_GETFD) == -1) {
        int null_device = open("/dev/null", O_WRONLY);
        if (null_device >= 0 && null_device != STDERR_FILENO) {
            dup2(null_device, STDERR_FILENO);
            close(null_device);
        }
    }
    // Table cells end without a line feed, so line buffering would hold them back.
    if (isatty(fileno(stdout)))
        std::setvbuf(stdout, nullptr, _IONBF, 0);
#endif
}

bool results_write_failed()
{
    return std::ferror(results_stream) != 0;
}

bool flush_results_stream()
{
    // The error flag remembers a failed write even when a later flush succeeds.
    if (std::fflush(results_stream) != 0 || results_write_failed())
        return false;
    note_output_written();
    return true;
}

bool close_results_stream()
{
    bool written = flush_results_stream();
    bool closed = std::fclose(results_stream) == 0;
    return written && closed;
}
