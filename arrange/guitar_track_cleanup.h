// Tidying of generated guitar tracks written one string per channel (11 to
// 16): a string cannot ring on when it is struck again, and the track's
// patch and mix messages reach the string channels too, so that the strings
// sound with the part's instrument.
#pragma once

#include <cstdint>

void EliminateGuitarNoteOverlap(uint8_t tk);
// Repeats every patch, bank, volume, pan, reverb and chorus message of the
// track's own channel on channels 11 to 16, when the track has string notes.
void RepeatSetupOnGuitarStringChannels(uint8_t tk);
