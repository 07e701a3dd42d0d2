#include "stat/pool/read_and_pool.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include "common/stop_request.h"
#include "common/text_encoding.h"
#include "stat/base/standard_input.h"
#include "stat/read/input_file.h"

namespace {

// The file's reads fed to its reading, until its end or until its reading ignores the rest, which
// may never end (`yes | drawstat`); false after reporting a file that cannot be read.
bool read_whole_file(const char* path, FileReading& reading)
{
    InputFile input;
    if (!open_input(input, path)) {
        log_unreadable(reading.problems, errno);
        return false;
    }
    std::string_view bytes;
    bool readable = true;
    while (!rest_of_file_ignored(reading) && (readable = read_input(input, bytes)) &&
           !bytes.empty())
        feed_file_reading(reading, bytes);
    if (!readable)
        log_unreadable(reading.problems, errno);
    close_input(input);
    return readable;
}

// The file's runs join those of the files before it, each pooled as a file is.
ReadResult read_file(const char* path, Reading how, std::FILE* messages,
                     std::vector<ReadFile>& runs)
{
    FileReading reading = start_file_reading(shown_name(path), messages, how);
    ReadResult result = ReadResult::unreadable;
    if (read_whole_file(path, reading))
        result = finish_file_reading(reading);
    for (ReadFile& run : take_file_runs(reading))
        runs.push_back(std::move(run));
    return result;
}

// A file read alone is named, so that a comparison says which side holds nothing.
void report_no_intervals(const std::vector<const char*>& read, std::FILE* messages)
{
    if (read.size() == 1)
        std::fprintf(messages, encoded<"drawstat: %s: はまりがありません\n">,
                     shown_name(read.front()).c_str());
    else
        std::fputs(encoded<"drawstat: はまりがありません\n">, messages);
}

}  // namespace

// Every file is read even after one has failed, so that one run names every problem; a stop
// ends the reading where it is.
ReadResult read_and_pool(const std::vector<const char*>& paths, Reading reading,
                         std::FILE* messages, Pool& pool)
{
    bool untrusted = false;
    bool unreadable = false;
    std::vector<ReadFile> files;
    const std::vector<const char*> read = files_or_standard_input(paths);
    for (const char* path : read) {
        if (stop_requested())
            break;
        ReadResult result = read_file(path, reading, messages, files);
        untrusted = untrusted || result == ReadResult::untrusted;
        unreadable = unreadable || result == ReadResult::unreadable;
    }
    if (unreadable)
        return ReadResult::unreadable;
    if (untrusted)
        return ReadResult::untrusted;
    bool fits = pool_runs(std::move(files), pool);
    if (reading != Reading::replayed)
        pool.notes.clear();
    if (!fits) {
        std::fputs(encoded<"drawstat: 読んだはまりの回転数の合計が2^63 - 1を超えます\n">, messages);
        return ReadResult::untrusted;
    }
    if (pool.counts.intervals == 0) {
        report_no_intervals(read, messages);
        return ReadResult::untrusted;
    }
    return ReadResult::trusted;
}
