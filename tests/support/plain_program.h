#pragma once
// The whole program as it would be written straightforwardly: the same front end, layouts and
// texts, a spin loop that makes one spin at a time and a list line that is a printf per field.
// The real programs are timed against it, and the tests and the fuzz target check that they
// print the same bytes.
#include "front/edition.h"

// drawone's and drawtwo's editions with the straightforward run in place of their own.
extern const Edition kPlainDrawOne;
extern const Edition kPlainDrawTwo;
