#pragma once

enum class Colour { reset, red, green, yellow, cyan, cyan_background };

// The text that switches the console to each colour; all empty in plain mode.
struct Palette {
    const char* slots[6];
};

extern Palette palette;

inline const char* paint(Colour colour)
{
    return palette.slots[static_cast<int>(colour)];
}

void make_palette_plain();
