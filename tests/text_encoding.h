#pragma once
// Test helpers that turn expected UTF-8 text into the bytes a build prints, with the system's
// iconv, which knows nothing of the programs' own encoding table.
#include <iconv.h>

#include <stdexcept>
#include <string>

// Converts `text` between two encodings that iconv knows.
inline std::string convert_text(const std::string& text, const char* to, const char* from)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    // A half-width katakana grows from one byte to three in UTF-8; nothing grows more.
    std::string out(text.size() * 3 + 1, '\0');
    char* in_pointer = const_cast<char*>(text.data());
    size_t in_left = text.size();
    char* out_pointer = out.data();
    size_t out_left = out.size();
    size_t result = iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1))
        throw std::runtime_error(std::string("text has no ") + to + " form: " + text);
    out.resize(out.size() - out_left);
    return out;
}

inline std::string to_cp932(const std::string& utf8)
{
    return convert_text(utf8, "CP932", "UTF-8");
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

// What a build printed, as UTF-8.
inline std::string from_build_encoding(const std::string& printed)
{
#ifdef DRAW_TEXT_UTF8
    return printed;
#else
    return convert_text(printed, "UTF-8", "CP932");
#endif
}

// The names iconv knows this build's texts by, and the other build's.
#ifdef DRAW_TEXT_UTF8
inline const char* const kBuildEncoding = "UTF-8";
inline const char* const kOtherEncoding = "CP932";
#else
inline const char* const kBuildEncoding = "CP932";
inline const char* const kOtherEncoding = "UTF-8";
#endif

// Golden files are kept in code page 932, as the default build prints them, byte for byte: these
// turn one into what this build prints, and what this build printed into one.
inline std::string printed_form_of_cp932(const std::string& cp932)
{
#ifdef DRAW_TEXT_UTF8
    return convert_text(cp932, "UTF-8", "CP932");
#else
    return cp932;
#endif
}

inline std::string cp932_form_of_printed(const std::string& printed)
{
#ifdef DRAW_TEXT_UTF8
    return to_cp932(printed);
#else
    return printed;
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
