#pragma once
// Points the results stream at a temporary file while `write` runs, as a log file would be, and
// returns what was written to it.
#include <cstdio>
#include <string>

#include "common/results.h"

template <class Write>
std::string capture_results(Write write)
{
    std::FILE* saved = results_stream;
    results_stream = std::tmpfile();
    write();
    std::string written;
    std::fflush(results_stream);
    std::rewind(results_stream);
    for (int c; (c = std::fgetc(results_stream)) != EOF;)
        written += static_cast<char>(c);
    std::fclose(results_stream);
    results_stream = saved;
    return written;
}
