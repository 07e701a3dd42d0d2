/*
 * Holds the palette in force, coloured until make_palette_plain empties its slots.
 */
#include "common/palette.h"

Palette palette = kColourPalette;

void make_palette_plain()
{
    for (const char*& slot : palette.slots)
        slot = "";
}
