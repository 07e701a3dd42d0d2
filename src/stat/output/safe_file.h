#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Files written beside the results, such as the plot, and never over what is read.

// Writes `text` to a new file beside `path`, or beside the file its symbolic links lead to, and
// renames it into place, so that a failure never leaves half a file under that name; a device or
// a FIFO is written through instead, and stays what it is. A file is replaced only where the user
// may write it, and keeps its permissions. False after reporting "drawstat: PATH: reason", which
// names the folder where the new file could not be made there.
bool write_file_safely(const char* path, const std::string& text, std::FILE* messages);

// False after reporting it when the plot would go to one of the files to be read, or to what
// standard input reads (when no files are named, or "-"): the plot would replace the log.
bool plot_is_not_an_input(const char* path, const std::vector<const char*>& files,
                          std::FILE* messages);

// False after reporting it when standard output is one of the files to be read, or what standard
// input reads (`drawstat own.txt >>own.txt`): the results would be written into the log.
bool output_is_not_an_input(const std::vector<const char*>& files, std::FILE* messages);
