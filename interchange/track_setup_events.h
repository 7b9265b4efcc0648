// The set-up events at the start of each track of a MIDI file: the forced
// channel event, bank selects and program change, the mixer controllers and
// the guitar position, all at delta 0.
#pragma once

#include <cstdint>

class TMidiFileImage;

// The set-up of a track on one channel (1..16; nothing for 0).
void WritePatchChangeTCP(TMidiFileImage& image, uint8_t track, uint8_t channel, uint8_t ForcePatch);
// The set-up of a whole track, harmony channels included.
void WriteAllThePatchChanges(TMidiFileImage& image, uint8_t track);
