// Two conversions that run when a style changes or a pattern is taken from a
// track: the melody and soloist tracks follow a new style's feel (swing or
// even) and are offered a change between 4/4 and waltz; and a scratch track's
// first bars are captured into the time-stamped event table, with proper
// note-offs, for the style maker to turn into a pattern.
#pragma once

#include <cstdint>

#include "song/flash_message_actions.h"

void xReQuantizeMelodyIfNeeded();
// Captures the scratch track 9 from tick `offset` into TS.
void BU2ToTS(int32_t offset);
