// Custom MIDI tracks: a song track (0 to 6) may take its part from a track
// of another style, written in the same generation run after the song's own
// parts: the other style is loaded for a moment, every other style track is
// locked, the loops run once more so that only the source track is written,
// and the result is moved to the destination with the destination's rests.
#pragma once

#include <cstdint>

void WriteCustomMIDITracks();
void WriteCustomMIDITrack(uint8_t DestTrack);
// One flash message per track whose custom MIDI style file is missing.
void FlashMessagesForMissingCustomMIDITracks();
// Exchanges the rest bits of instruments tk1 and tk2 (above 4 taken as 4) in
// the chord sheet's and the played timeline's rest bytes.
void SwapRestData(uint8_t tk1, uint8_t tk2);
uint8_t SwapRestByte(uint8_t aRest, uint8_t bit1, uint8_t bit2);
