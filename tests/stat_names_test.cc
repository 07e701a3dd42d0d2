// A file's name as drawstat shows it: what would act on a terminal or leave the report invalid in
// its encoding is escaped, and the escapes read back as the bytes of the name.
#include "stat/base/names.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>
#include <string_view>

#include "text_encoding.h"

namespace {

// A first byte of code page 932's characters of two bytes, whose second may be 0x5C.
bool begins_two_bytes([[maybe_unused]] char c)
{
#ifdef DRAW_TEXT_UTF8
    return false;
#else
    unsigned byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
#endif
}

// The bytes a shown name stands for, read back character by character by the rules of names.h.
std::string read_back(std::string_view shown)
{
    std::string name;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (begins_two_bytes(shown[at]) && at + 1 < shown.size()) {
            name += shown.substr(at++, 2);
            continue;
        }
        if (shown[at] != '\\') {
            name += shown[at];
            continue;
        }
        char kind = shown[++at];
        if (kind == 'n' || kind == 't' || kind == 'r' || kind == '\\') {
            name += kind == 'n' ? '\n' : kind == 't' ? '\t' : kind == 'r' ? '\r' : '\\';
        } else if (kind == 'x') {
            name += static_cast<char>(std::stoi(std::string(shown.substr(at + 1, 2)), nullptr, 16));
            at += 2;
        } else {
            name += static_cast<char>(std::stoi(std::string(shown.substr(at, 3)), nullptr, 8));
            at += 2;
        }
    }
    return name;
}

TEST(EscapedName, EscapesWhatWouldActOnTheTerminalOrIsNoCharacter)
{
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"a plain name", "run.txt", "run.txt"},
        {"an escape sequence", "a\x1b[31mb.txt", "a\\033[31mb.txt"},
        {"a line feed, a tab, a carriage return", "two\nlines\tand\rback", "two\\nlines\\tand\\rback"},
        {"other control bytes", std::string("\x01\x7f\0z", 4), "\\001\\177\\000z"},
        {"a backslash, which begins every escape", "C:\\logs\\033", "C:\\\\logs\\\\033"},
        {"a byte of neither encoding", "run\xff.txt", "run\\xFF.txt"},
        {"a name in the report's encoding", to_build_encoding("週の記録.txt"),
         to_build_encoding("週の記録.txt")},
#ifdef DRAW_TEXT_UTF8
        {"a control character of UTF-8's own", "\xc2\x9b" "31m", "\\xC2\\x9B31m"},
        {"a longer form of a slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"a surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a character of four bytes", "\xf0\x9f\x8e\xb0", "\xf0\x9f\x8e\xb0"},
        {"a character cut short", "\xe9\x80", "\\xE9\\x80"},
#else
        {"a first byte at the end", "run\x81", "run\\x81"},
        {"a first byte before a line feed", "\x81\n", "\\x81\\n"},
        {"two bytes of no character", "\x85\x40", "\\x85@"},
        {"a second byte 0x5C, which is a character's", "\x95\x5c", "\x95\x5c"},
        {"half-width katakana", "\xca\xcf\xd8", "\xca\xcf\xd8"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, escaped_name(c.name));
        EXPECT_EQ(c.name, read_back(escaped_name(c.name)));
    }
}

// The system's converter, which knows nothing of drawstat's table, opened once.
class Converter {
public:
    Converter() : converter_(iconv_open("UTF-8", kBuildEncoding)) {}
    ~Converter() { iconv_close(converter_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The text in UTF-8, or false where it is not all characters of the build's encoding.
    bool to_utf8(const std::string& text, std::string& utf8)
    {
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        utf8.assign(text.size() * 4 + 4, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t in_left = text.size();
        char* out = utf8.data();
        std::size_t out_left = utf8.size();
        bool converted = iconv(converter_, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1) &&
                         iconv(converter_, nullptr, nullptr, &out, &out_left) != static_cast<std::size_t>(-1);
        utf8.resize(utf8.size() - out_left);
        return converted;
    }

private:
    iconv_t converter_;
};

// A control character, in UTF-8: C0, DEL or C1.
bool has_control(const std::string& utf8)
{
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        unsigned char byte = static_cast<unsigned char>(utf8[at]);
        bool c1 = byte == 0xC2 && at + 1 < utf8.size() &&
                  static_cast<unsigned char>(utf8[at + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || c1)
            return true;
    }
    return false;
}

// Every name of one or two bytes: shown, it is all characters of the report's encoding, none of
// them a control character; it reads back as the name; and where the name is such characters
// already, it is shown as it is.
TEST(EscapedName, ShowsEveryNameOfTwoBytesAsTheConverterReadsIt)
{
    Converter converter;
    std::string utf8;
    for (int first = 0; first < 256; ++first)
        for (int second = -1; second < 256; ++second) {
            std::string name(1, static_cast<char>(first));
            if (second >= 0)
                name += static_cast<char>(second);
            std::string shown = escaped_name(name);
            ASSERT_TRUE(converter.to_utf8(shown, utf8)) << first << " " << second;
            ASSERT_FALSE(has_control(utf8)) << first << " " << second;
            ASSERT_EQ(name, read_back(shown)) << first << " " << second;
            bool plain = name.find('\\') == std::string::npos;
            if (plain && converter.to_utf8(name, utf8) && !has_control(utf8)) {
                ASSERT_EQ(name, shown) << first << " " << second;
            }
        }
}

}  // namespace
