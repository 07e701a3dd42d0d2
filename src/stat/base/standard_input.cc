/*
 * Settles when paths mean standard input, namely "-" or an empty list, and which name is
 * displayed.
 */
#include "stat/base/standard_input.h"

#include <algorithm>
#include <cstring>

#include "stat/base/names.h"

bool is_standard_input(const char* path)
{
    return std::strcmp(path, "-") == 0;
}

bool reads_standard_input(const std::vector<const char*>& files)
{
    // any_of is false for an empty list, hence the separate test.
    return files.empty() || std::any_of(files.begin(), files.end(), is_standard_input);
}

std::vector<const char*> files_or_standard_input(const std::vector<const char*>& files)
{
    if (files.empty())
        return {"-"};
    return files;
}

std::string shown_name(const char* path)
{
    return is_standard_input(path) ? kStandardInputName : escaped_name(path);
}
