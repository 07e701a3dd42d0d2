#pragma once
#include <cstdio>

#include "common/palette.h"

// Writes a status message to standard error. Its `format` holds the colour's text in its first
// "%s" and the reset in its last, with `values` for what lies between, so that no message can
// leave the console in its colour.
template <class... Values>
void write_status(const char* format, Colour colour, Values... values)
{
    std::fprintf(stderr, format, paint(colour), values..., paint(Colour::reset));
}
