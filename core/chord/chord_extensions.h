// The chord-extension table: the text written after the root for every chord
// type 0..255, in the plain spelling and in the spellings of the chord-symbol
// fonts, with the option-dependent spellings and the look-up of a typed
// extension.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Chordz {

// Spelling sets, indexed as the chord builder passes them.
enum Spelling : int { kPlain = 0, kPlainJazzFont = 1, kJazzVTFont = 2, kJazzCadenzoFont = 3 };

// The factory plain spelling of a chord type (before any option applies).
std::string_view FactorySpelling(uint8_t type);

// The chord type whose spelling equals the extension (case-insensitive, after
// the typed shortcuts and synonyms); the highest type wins; an empty
// extension is the major triad (1). False and 0 when nothing matches.
bool GetChordNumber(std::string_view ext, uint8_t& chordNumber);

// The spelling of the chord on that beat of the sheet: its bytes in dest, and
// their count; 0 for a bar outside 1..255 or a beat outside 1..4.
int getChordExtension(std::string& dest, int bar, int beat, int spelling);
int getChordExtension(std::string& dest, int bar, int beat, bool jazzSymbols, bool useJazzFont);
// The plain spelling of a chord type, at most 16 characters.
std::string getChordExtension(uint8_t type);
// The spelling of a chord type in one spelling set.
const std::string& Spelled(int spelling, uint8_t type);

// Applies the spelling options of the preferences (dim/dim5, 9sus/11, 2/sus2,
// sus/sus4) to the plain and jazz spellings.
void updateSpecialExtensions();
// Start-up corrections of the tension map.
void init();
// Chord-root spellings need no conversion for the chord fonts.
bool convertStringToVTChords(std::string& text, int maxBytes);
// "Chord #64 = 3 5 b7": the tensions of a chord type, for the developer chart.
std::string makeTensionString(uint8_t chordNum);

}  // namespace Chordz

// The chord-type name as chord text writes it: at most 16 characters, "11"
// for "9sus" when that option is on.
std::string GetChordExtension(uint8_t type);
