#pragma once
#include <string>
#include <vector>

#include "common/text_encoding.h"

// Standard input is read where "-" is named, or where no file is named at all.

inline constexpr const char* kStandardInputName = encoded<"（標準入力）">;

bool is_standard_input(const char* path);
bool reads_standard_input(const std::vector<const char*>& files);

// The files to read: standard input alone when none is named.
std::vector<const char*> files_or_standard_input(const std::vector<const char*>& files);

// A file's name as the messages and the report show it (names.h).
std::string shown_name(const char* path);
