#pragma once
#include <cstdio>
#include <string>

#include "common/count.h"

// drawstat's messages on standard error. The problems found in a file are each reported as
// "drawstat: FILE:LINE: what is wrong": the stages find them and word them, and the reading of
// the file reports them here, in its order.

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

// "drawstat: FILE: reason", with why the system refused to open, read or write the file, in the
// report's language and encoding: the reasons a user meets, each in Japanese, and any other as
// the C library words it.
void report_system_refusal(std::FILE* messages, const char* name, int error);

// The words of a problem, formatted as printf formats them.
__attribute__((format(printf, 1, 2))) std::string problem_text(const char* format, ...);
