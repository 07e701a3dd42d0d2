#pragma once

// Why the system refused to open, read or write a file, in the report's language and encoding:
// the reasons a user meets, each in Japanese, and any other as the C library words it.
const char* system_reason(int error);
