// The chord written into the bar after the chorus when the ending starts two
// bars early, and the range rules the song settings apply to the tag bars.
#pragma once

#include <cstdint>

// The major chord type the chorus uses on its tonic: the type (1, 2, 5, 6 or
// 7) of the tonic chord nearest the chorus begin; 1 when there is none.
uint8_t MajorChordToUse();
// Writes the tonic chord on beat 1 of the bar after the chorus, unless the
// song has a tag or that beat already holds a chord.
void AssignChordForEndingBar();
// The tag jump into the chorus, the tag begin into 1..255 and the tag end
// from the tag begin to 255.
void ClampTagBars();
