#pragma once
#include <cstdio>
#include <string>

#include "common/count.h"

// The problems found in one file, each reported as "drawstat: FILE:LINE: what is wrong". The
// stages find them and word them; the reading of the file reports them here, in its order.

// After this many, a file's problems are no longer reported and its lines no longer looked at,
// so that feeding the wrong file does not bury the terminal in messages.
inline constexpr int kMostProblemsPerFile = 20;

struct ProblemLog {
    std::FILE* messages = nullptr;
    std::string name;  // the file's, as the messages show it
    int problems = 0;
    bool ignoring_rest = false;  // too many problems, or a file that goes on past its end
};

void log_problem(ProblemLog& log, Count line, const std::string& text);

// A warning leaves the file trusted, and is given even once its problems are no longer reported.
void log_warning(const ProblemLog& log, Count line, const char* text);

// "drawstat: FILE: reason", for a file that cannot be opened or read.
void log_unreadable(const ProblemLog& log, int error);

// The words of a problem, formatted as printf formats them.
__attribute__((format(printf, 1, 2))) std::string problem_text(const char* format, ...);
