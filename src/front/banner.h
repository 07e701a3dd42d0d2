/*
 * Declares the texts shown before a run, or instead of one.
 */
#pragma once
#include "front/edition.h"

void write_banner(const Edition& edition);
void write_usage(const Edition& edition);
