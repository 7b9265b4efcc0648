// The end event that marks the end of the melody in a song file: an event
// with stamp 0xFFFFF and every other byte 0.
#pragma once

#include <cstdint>

// Drops trailing end events and zero-stamp events, keeping at least one
// event: while two or more remain, a last event stamped 0xFFFFF or later
// becomes all zero, and a last event stamped 0 is dropped.
void DeleteAFinalEventFromMEL(uint8_t track);
