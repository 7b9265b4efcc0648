// The count-in written onto the drum track before bar 1: two bars of the
// style's drums, the clicks of an odd time signature, or clicks of one drum
// sound over the lead-in bars in the pattern the user chose, with the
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
// Two bars of the style's own drums as the count-in, when the user chose a
// kind of them (DrumLeadInType); false when that is off.
bool WriteDrumPatternLeadIn();
// The clicks of an odd time signature's count-in from the style's time
// signature, into Shared's count-in block; false when there are none.
bool PrepareOddTimeSignatureLeadIn();
void WriteOddTimeSignatureLeadIn();
void xWriteDrumLeadIn();
