#pragma once
#include <string>
#include <string_view>

// A file's name as the report, its plot and the messages show it, in the report's encoding. A
// name is bytes, and the report is text that a terminal reads: a byte of a control character
// would act on the terminal (an escape sequence) or split a line, and bytes that are no
// character of the encoding would leave the report invalid in it, refused by a converter. Those
// are shown as escapes instead, the backslash that begins one is shown doubled, and so every name
// shown reads back as the bytes it was:
//     \n \t \r   a line feed, a tab, a carriage return
//     \033       any other control byte (0x00 to 0x1F, 0x7F), by its value in octal
//     \xFF       a byte that begins no character of the encoding, or a byte of a control
//                character of the encoding's own (U+0080 to U+009F in UTF-8), in hexadecimal
//     \\         the backslash
std::string escaped_name(std::string_view name);
