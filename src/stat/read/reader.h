#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/text_encoding.h"
#include "stat/pool/interval_counts.h"
#include "stat/check/log_check.h"
#include "stat/check/log_contents.h"

// Reads back what drawone and drawtwo write, in either text encoding of their builds, and checks
// everything the lines allow: a log is evidence, so a line that does not fit the run it belongs
// to makes the whole input untrusted. Each problem goes to the message stream as
// "drawstat: FILE:LINE: what is wrong". What a file holds is in the check's `contents`, and a
// follower sees its intervals and brief lines in their order.

// What reading one file came to.
enum class ReadResult { trusted, untrusted, unreadable };

// No line of results is longer: ten cells and a row tail of 20-digit numbers.
inline constexpr std::size_t kLongestLine = 1024;

LogCheck start_log_check(std::string name, std::FILE* messages, IntervalCounts& pooled,
                         LogFollower* follower = nullptr);
// Checks every line the bytes complete; the bytes may end anywhere, even inside a line.
void feed_log_check(LogCheck& check, std::string_view bytes);
// Ends the file: a last line without a line feed was cut off and is left out with a warning.
ReadResult finish_log_check(LogCheck& check);

// Reads and checks a whole file, or standard input for "-"; a file that cannot be opened or read
// is reported as "drawstat: FILE: reason". What the file holds is left in `contents`, if given.
// A stop (SIGINT, SIGTERM, SIGHUP with the stop handlers installed) ends the reading at the last
// whole line read.
ReadResult read_log_file(const char* path, std::FILE* messages, IntervalCounts& pooled,
                         LogFollower* follower = nullptr, LogContents* contents = nullptr,
                         InputKind input = InputKind::results);
