#pragma once
// Test helpers that turn expected UTF-8 text into the bytes a build prints, with the system's
// iconv, which knows nothing of the programs' own encoding table.
#include <iconv.h>

#include <stdexcept>
#include <string>

inline std::string to_cp932(const std::string& utf8)
{
    iconv_t converter = iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no CP932");
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in_pointer = const_cast<char*>(utf8.data());
    size_t in_left = utf8.size();
    char* out_pointer = out.data();
    size_t out_left = out.size();
    size_t result = iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1))
        throw std::runtime_error("text has no CP932 form: " + utf8);
    out.resize(out.size() - out_left);
    return out;
}

// Expected texts are written once, as UTF-8; this is what the programs print of them. The UTF-8
// build's texts must still have a code page 932 form, as the default build's do.
inline std::string to_build_encoding(const std::string& utf8)
{
#ifdef DRAW_TEXT_UTF8
    to_cp932(utf8);
    return utf8;
#else
    return to_cp932(utf8);
#endif
}

inline std::string utf8_of(char32_t code_point)
{
    std::string out;
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
    return out;
}
