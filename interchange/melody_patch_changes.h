// The bar-setting patch and harmony changes of the melody or soloist written
// into the track itself, as the song is saved as a MIDI file.
#pragma once

#include <cstdint>

// Composes the changes of track melx (5 melody, 6 soloist) into track 8.
void WriteMelodyPatchChangesToBU1(uint8_t melx);
// Merges them into track melx (through track 9).
void AddMelodyPatchChanges(uint8_t melx);
// Whether the song has any per-bar volume, patch or harmony change for it.
bool AnyMelodyVOLUMEHarmonyorPatchChangesInTheSong(uint8_t melx);
