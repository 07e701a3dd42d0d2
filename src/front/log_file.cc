#include "front/log_file.h"

#include <cstdio>

#include "common/palette.h"
#include "common/results.h"
#include "common/shift_jis.h"

bool open_log_file(const char* name, RunOptions& options)
{
    std::FILE* file = std::fopen(name, "w");
    if (file == nullptr) {
        std::fprintf(stderr, sjis<"%sログファイルがオープンできません.%s\n">, paint(Colour::red),
                     paint(Colour::reset));
        return false;
    }
    results_stream = file;
    options.logging = true;
    std::fprintf(stderr, sjis<"%sログファイル %s%s%s に結果を出力します.%s\n">,
                 paint(Colour::cyan), paint(Colour::cyan_background), name, paint(Colour::cyan),
                 paint(Colour::reset));
    return true;
}

void write_progress_line(const RunCounters& counters)
{
    if (counters.hits % kHitsPerProgressLine != 0)
        return;
    std::fprintf(stderr, sjis<"　%s大当り%8lld回        試行%10lld回%s\n">, paint(Colour::green),
                 counters.hits, counters.spins, paint(Colour::reset));
}
