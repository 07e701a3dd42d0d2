#include "front/log_file.h"

#include <cstdio>

#include "common/palette.h"
#include "common/status.h"
#include "common/results.h"
#include "common/text_encoding.h"

bool open_log_file(const char* name, RunOptions& options)
{
    std::FILE* file = std::fopen(name, "w");
    if (file == nullptr) {
        write_status(encoded<"%sログファイルがオープンできません.%s\n">, Colour::red);
        return false;
    }
    results_stream = file;
    options.logging = true;
    write_status(encoded<"%sログファイル %s%s%s に結果を出力します.%s\n">, Colour::cyan,
                 paint(Colour::cyan_background), name, paint(Colour::cyan));
    return true;
}

void write_progress_line(const RunCounters& counters)
{
    if (counters.hits % kHitsPerProgressLine != 0)
        return;
    write_status(encoded<"　%s大当り%8lld回        試行%10lld回%s\n">, Colour::green,
                 counters.hits, counters.spins);
}
