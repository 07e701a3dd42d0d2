#pragma once
// A small model of an ECMA-48 terminal's colours, to find text that the programs' screen output
// would draw in its own background colour, where no one can read it. Such a terminal changes only
// the colours a sequence names and keeps the rest from one write to the next.
#include <cstddef>
#include <string>

#include "text_encoding.h"

namespace sgr_screen {

inline constexpr int kDefaultColour = -1;  // whatever the terminal shows by default

struct Attribute {
    int foreground = kDefaultColour;
    int background = kDefaultColour;
};

// Applies one SGR parameter; false for one this model does not know.
inline bool apply_parameter(int parameter, Attribute& attribute)
{
    if (parameter == 0)
        attribute = Attribute{};
    else if (parameter >= 30 && parameter <= 37)
        attribute.foreground = parameter - 30;
    else if (parameter == 39)
        attribute.foreground = kDefaultColour;
    else if (parameter >= 40 && parameter <= 47)
        attribute.background = parameter - 40;
    else if (parameter == 49)
        attribute.background = kDefaultColour;
    else
        return false;
    return true;
}

// Reads the sequence "ESC [ parameters m" that starts at `at`, moving `at` past it. Returns an
// empty string, or what is wrong with the sequence.
inline std::string apply_sequence(const std::string& text, std::size_t& at, Attribute& attribute)
{
    std::size_t end = text.find('m', at);
    if (text.compare(at, 2, "\x1b[") != 0 || end == std::string::npos)
        return "[escape other than SGR at byte " + std::to_string(at) + "]";
    std::string parameters = text.substr(at + 2, end - at - 2);
    at = end + 1;
    // An empty parameter, as in "ESC [ m", means 0.
    std::size_t start = 0;
    for (;;) {
        std::size_t semicolon = parameters.find(';', start);
        std::string parameter = parameters.substr(start, semicolon - start);
        if (parameter.find_first_not_of("0123456789") != std::string::npos ||
            !apply_parameter(parameter.empty() ? 0 : std::stoi(parameter), attribute))
            return "[unknown SGR parameter '" + parameter + "']";
        if (semicolon == std::string::npos)
            return "";
        start = semicolon + 1;
    }
}

inline std::size_t utf8_length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

// Control characters move the cursor or ring; spaces show nothing in any colour.
inline bool is_visible(const std::string& character)
{
    return static_cast<unsigned char>(character[0]) > 0x20 && character != "\x7f" &&
           character != "\u3000";
}

// Follows the colours through `utf8_text` from the terminal's defaults and returns every stretch
// of text drawn in its own background colour, each ended by a line feed; empty when everything
// visible can be read. Stretches that hold nothing visible are left out. A sequence this model
// cannot follow is reported in brackets, so that it fails a test instead of passing unread.
inline std::string hidden_text(const std::string& utf8_text)
{
    Attribute attribute;
    std::string hidden;
    std::string stretch;
    bool stretch_visible = false;
    auto end_stretch = [&] {
        if (stretch_visible)
            hidden += stretch + "\n";
        stretch.clear();
        stretch_visible = false;
    };
    for (std::size_t at = 0; at < utf8_text.size();) {
        if (utf8_text[at] == '\x1b') {
            std::string problem = apply_sequence(utf8_text, at, attribute);
            if (!problem.empty()) {
                end_stretch();
                return hidden + problem;
            }
            continue;
        }
        std::string character = utf8_text.substr(at, utf8_length(utf8_text[at]));
        at += character.size();
        bool unreadable = attribute.foreground != kDefaultColour &&
                          attribute.foreground == attribute.background;
        if (!unreadable || static_cast<unsigned char>(character[0]) < 0x20) {
            end_stretch();
            continue;
        }
        stretch += character;
        stretch_visible = stretch_visible || is_visible(character);
    }
    end_stretch();
    return hidden;
}

// The same for what a program of this build wrote, in the build's encoding.
inline std::string hidden_text_as_printed(const std::string& printed)
{
    return hidden_text(from_build_encoding(printed));
}

}  // namespace sgr_screen
