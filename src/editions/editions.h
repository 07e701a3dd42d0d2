#pragma once
#include "front/edition.h"

// Each program defines only its own.
extern const Edition kDrawOne;
extern const Edition kDrawTwo;
