// The count-in written onto the drum track before bar 1: clicks of one drum
// sound over the lead-in bars, in the click pattern the user chose, with the
// metronome's volume and an accent; and the drum stream's note records.
#pragma once

#include <cstdint>

// One byte into the drum track's composition stream.
void DN(uint8_t b);
void NODN(uint8_t b);
// A drum note record (note 0 = a silent step of `duration` ticks).
void d1(uint8_t note, uint8_t velocity, uint8_t duration);
uint8_t LeadInMIDINumber();
bool JukeOrRenderMuting();
void xWriteDrumLeadIn();
