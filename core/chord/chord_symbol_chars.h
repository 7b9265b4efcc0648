// The chord vocabulary beside the chord-type names: the extension texts in
// the two styles of the chord-symbol font, the swap to the alternative
// symbol characters, the chord types added at start-up, typed note names
// ("C#4") and key names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/record_types.h"

// Per chord type: the harmony chord class and the soloist class override
// (set for the added chord types).
extern PArray<uint8_t, 0, 255> HChordType;
extern PArray<uint8_t, 0, 255> ForceThisSSChord;

// Extension texts in chord-symbol font codes: stacked (triangle, minus,
// circle) and non-stacked ("Maj", "m").
std::string TriangleMinusCircleStacked(uint8_t type);
std::string MajorMinorNonStacked7(uint8_t type);
std::string ReplaceUseBSChordSymbols(std::string text);
// Every c1 becomes c2 when useSymbol, every c2 becomes c1 otherwise.
void BSMaybeReplace(std::string& text, uint8_t c1, uint8_t c2, bool useSymbol);

struct ChordTensions {
    uint8_t third, fifth, seventh, ninth, eleventh, thirteenth;
};
// Adds a chord type; nothing when the type's name belongs to another chord.
void DefineANewChord(std::string_view name, uint8_t type, const ChordTensions& tensions,
                     int8_t fthStatus, uint8_t simplifyTo9ths, uint8_t simplifyTo7ths,
                     uint8_t hChordType, uint8_t forceThisSSChord);
// dim5, add2 and madd2.
void DefineNewChords();

// MIDI note number of a typed note name with octave ("C4" is 48), or -1; the
// text is rewritten ("C4" becomes "C 4").
int StringtoNote(std::string& text, int maxLength);
// Key name of a key number 0..34, in fixed-do names for the fixed-do display.
std::string FnKeyName(int index);
