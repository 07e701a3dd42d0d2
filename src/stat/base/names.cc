#include "stat/base/names.h"

#include <cstdio>

#include "common/text_encoding.h"

namespace {

// The second bytes that follow a first byte in the characters of code page 932, as Windows and
// the C library's converter define them; 0x7F is never one.
struct Cp932Rows {
    unsigned char first_lead;
    unsigned char last_lead;
    unsigned char first_trail;
    unsigned char last_trail;
};

constexpr Cp932Rows kCp932Rows[] = {
    {0x81, 0x81, 0x40, 0xAC}, {0x81, 0x81, 0xB8, 0xBF}, {0x81, 0x81, 0xC8, 0xCE},
    {0x81, 0x81, 0xDA, 0xE8}, {0x81, 0x81, 0xF0, 0xF7}, {0x81, 0x81, 0xFC, 0xFC},
    {0x82, 0x82, 0x4F, 0x58}, {0x82, 0x82, 0x60, 0x79}, {0x82, 0x82, 0x81, 0x9A},
    {0x82, 0x82, 0x9F, 0xF1}, {0x83, 0x83, 0x40, 0x96}, {0x83, 0x83, 0x9F, 0xB6},
    {0x83, 0x83, 0xBF, 0xD6}, {0x84, 0x84, 0x40, 0x60}, {0x84, 0x84, 0x70, 0x91},
    {0x84, 0x84, 0x9F, 0xBE}, {0x87, 0x87, 0x40, 0x5D}, {0x87, 0x87, 0x5F, 0x75},
    {0x87, 0x87, 0x7E, 0x9C}, {0x88, 0x88, 0x9F, 0xFC}, {0x89, 0x97, 0x40, 0xFC},
    {0x98, 0x98, 0x40, 0x72}, {0x98, 0x98, 0x9F, 0xFC}, {0x99, 0x9F, 0x40, 0xFC},
    {0xE0, 0xE9, 0x40, 0xFC}, {0xEA, 0xEA, 0x40, 0xA4}, {0xED, 0xED, 0x40, 0xFC},
    {0xEE, 0xEE, 0x40, 0xEC}, {0xEE, 0xEE, 0xEF, 0xFC}, {0xF0, 0xFB, 0x40, 0xFC},
    {0xFC, 0xFC, 0x40, 0x4B},
};

unsigned byte_at(std::string_view text, std::size_t at)
{
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0x100;
}

bool in(unsigned byte, unsigned first, unsigned last)
{
    return byte >= first && byte <= last;
}

// How many bytes of a character of code page 932 begin `text`: 0 for none.
std::size_t cp932_character(std::string_view text)
{
    unsigned lead = byte_at(text, 0);
    if (lead < 0x80 || in(lead, 0xA1, 0xDF))
        return 1;
    unsigned trail = byte_at(text, 1);
    if (trail == 0x7F)
        return 0;
    for (const Cp932Rows& rows : kCp932Rows)
        if (in(lead, rows.first_lead, rows.last_lead) && in(trail, rows.first_trail, rows.last_trail))
            return 2;
    return 0;
}

// How many bytes of a character of UTF-8 begin `text`, in its shortest form and not a surrogate:
// 0 for none, and for the control characters U+0080 to U+009F.
std::size_t utf8_character(std::string_view text)
{
    unsigned lead = byte_at(text, 0);
    if (lead < 0x80)
        return 1;
    // The range of the second byte, which rules out the longer forms and the surrogates.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    std::size_t length = 0;
    if (lead == 0xC2) {
        length = 2;
        low = 0xA0;
    } else if (in(lead, 0xC3, 0xDF)) {
        length = 2;
    } else if (in(lead, 0xE0, 0xEF)) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (in(lead, 0xF0, 0xF4)) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (!in(byte_at(text, 1), low, high))
        return 0;
    for (std::size_t at = 2; at < length; ++at)
        if (!in(byte_at(text, at), 0x80, 0xBF))
            return 0;
    return length;
}

void append_escape(std::string& shown, unsigned byte)
{
    char escape[8];
    if (byte == '\n' || byte == '\t' || byte == '\r' || byte == '\\') {
        const char* named = byte == '\n' ? "\\n" : byte == '\t' ? "\\t" : byte == '\r' ? "\\r" : "\\\\";
        shown += named;
        return;
    }
    std::snprintf(escape, sizeof escape, byte < 0x80 ? "\\%03o" : "\\x%02X", byte);
    shown += escape;
}

bool is_control(unsigned byte)
{
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string escaped_name(std::string_view name)
{
    std::string shown;
    shown.reserve(name.size());
    while (!name.empty()) {
        std::size_t length = kTextIsUtf8 ? utf8_character(name) : cp932_character(name);
        unsigned byte = byte_at(name, 0);
        if (length == 0 || (length == 1 && (is_control(byte) || byte == '\\'))) {
            append_escape(shown, byte);
            length = 1;
        } else {
            shown.append(name.substr(0, length));
        }
        name.remove_prefix(length);
    }
    return shown;
}
