#pragma once
#include <cstdio>
#include <vector>

#include "stat/pool/file_reading.h"
#include "stat/pool/interval_counts.h"
#include "stat/pool/run_pool.h"

// Reads every file named, standard input for none, each through the stages (file_reading.h), and
// pools them (run_pool.h), with a note of each run when they were replayed: a file's, or each of
// the runs appended in one file. Untrusted when any file is, when the pool holds no interval or
// more spins than 2^63 - 1; unreadable when a file cannot be read. The messages go to `messages`.
ReadResult read_and_pool(const std::vector<const char*>& paths, Reading reading,
                         std::FILE* messages, Pool& pool);
