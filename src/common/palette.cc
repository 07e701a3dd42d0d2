#include "common/palette.h"

Palette palette = {{
    "\x1b[0m",   // reset
    "\x1b[31m",  // red
    "\x1b[32m",  // green
    "\x1b[33m",  // yellow
    "\x1b[36m",  // cyan
    "\x1b[46m",  // cyan background
}};

void make_palette_plain()
{
    for (const char*& slot : palette.slots)
        slot = "";
}
