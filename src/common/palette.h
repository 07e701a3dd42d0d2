#pragma once

enum class Colour { reset, red, green, yellow, cyan, cyan_background };

// The text that switches the console to each colour; all empty in plain mode.
struct Palette {
    const char* slots[6];
};

// On an ECMA-48 terminal a colour sequence changes only the foreground or only the background,
// but the texts were laid out for consoles where each colour replaced the whole attribute: the
// cyan background is never reset before cyan text follows it. The two cyan slots therefore reset
// first, so that each sets the whole attribute as those consoles did (black on cyan for the
// background), and no text is drawn cyan on cyan.
inline constexpr Palette kColourPalette = {{
    "\x1b[0m",       // reset
    "\x1b[31m",      // red
    "\x1b[32m",      // green
    "\x1b[33m",      // yellow
    "\x1b[0;36m",    // cyan
    "\x1b[0;30;46m", // cyan background
}};

extern Palette palette;

inline const char* paint(Colour colour)
{
    return palette.slots[static_cast<int>(colour)];
}

void make_palette_plain();
