#include "front/log_file.h"

#include <cstdio>

#include "common/palette.h"
#include "common/status.h"
#include "common/results.h"
#include "common/screen_texts.h"
#include "common/stop_request.h"
#include "common/text_encoding.h"

namespace {

constexpr Count kHitsPerProgressLine = 1000;

void write_progress_line(const RunCounters& counters)
{
    write_status(encoded<kProgressLineFormat>, Colour::green, counters.hits, counters.spins);
}

}  // namespace

bool open_log_file(const char* name, RunOptions& options)
{
    // A named pipe holds the opening until a reader comes, and the opening would go on through a
    // stop signal; nothing has been spun that a stop could keep, so a stop ends the program.
    set_stop_ends_at_once(true);
    std::FILE* file = std::fopen(name, "w");
    set_stop_ends_at_once(false);
    if (file == nullptr) {
        write_status(encoded<kLogFileNotOpenedFormat>, Colour::red);
        return false;
    }
    results_stream = file;
    options.logging = true;
    write_status(encoded<kLogFileOpenedFormat>, Colour::cyan, paint(Colour::cyan_background), name,
                 paint(Colour::cyan));
    return true;
}

PostHitHook progress_line_hook(const RunOptions& options)
{
    if (!options.logging)
        return {};
    return {write_progress_line, kHitsPerProgressLine};
}
