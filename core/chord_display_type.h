// How chord symbols are spelt on screen (JVWI.xChordDisplayType): 0 normal,
// 1 Roman numerals, 2 Nashville numbers, 3 solfeggio, 4 fixed do.
#pragma once

#include <cstdint>
#include <string>

inline constexpr uint8_t kLastChordDisplayType = 4;

// One step on, or four with Shift; past the last comes the first again.
uint8_t NextChordDisplayType(uint8_t type, bool shiftHeld);
std::string ChordDisplayTypeName(uint8_t type);
// Announces the type in a flash message and redraws what shows chords.
void ActOnNewChordDisplayType();
// The synth strip's key box; the key names do not depend on the display type.
void RefillKeyBox();
