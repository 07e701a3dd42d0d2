#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>

#include "common/count.h"

// drawstat's messages on standard error. The problems found in a file are each reported as
// "drawstat: FILE:LINE: what is wrong": the stages find them and word them, and the reading of
// the file reports them here, in its order.

// After this many, a file's problems are no longer reported and the rest of it is not read, so
// that feeding the wrong file does not bury the terminal in messages, nor an endless one
// (`yes | drawstat`) keep drawstat reading.
inline constexpr int kMostProblemsPerFile = 20;

struct ProblemLog {
    std::FILE* messages = nullptr;
    std::string name;  // the file's, as the messages show it
    int problems = 0;
    bool ignoring_rest = false;  // too many problems, a line too long, or a file past its end
};

void log_problem(ProblemLog& log, Count line, const std::string& text);

// A warning leaves the file trusted, and is given even once its problems are no longer reported.
void log_warning(const ProblemLog& log, Count line, const char* text);

// "drawstat: FILE: reason", for a file that cannot be opened or read.
void log_unreadable(const ProblemLog& log, int error);

// "drawstat: FILE: reason", with why the system refused to open, read or write the file, in the
// report's language and encoding: every reason drawstat may meet in Japanese, and any other as
// a Japanese sentence with its number.
void report_system_refusal(std::FILE* messages, const char* name, int error);

// "drawstat: FILE: フォルダDIRに...: reason", where the file could not be made in its folder: the
// folder is then the cause, and the message says which it is.
void report_folder_refusal(std::FILE* messages, const char* name, const char* folder, int error);

// "drawstat: FILE: what", for a refusal that is no error of the system's.
void report_refusal(std::FILE* messages, const char* name, const char* what);

// A text as printf formats it, as long as it is: the words of a problem, a sentence of the
// report, a figure.
__attribute__((format(printf, 1, 2))) std::string formatted(const char* format, ...);
// The same, for a function of printf's kind of its own.
std::string formatted_list(const char* format, va_list values);
