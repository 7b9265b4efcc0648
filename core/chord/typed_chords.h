// The program's chord-input language: one typed chord symbol (letter names,
// Roman numerals, Nashville numbers, movable-do or fixed-do syllables, push
// marks, rest/shot/hold marks with instrument exclusions and a bar count)
// read into a TChord.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records_gen.h"

// Rest byte: bits 0..4 the instruments that stop or accent (bass, drums,
// piano, guitar, strings), 0x20 rest, 0x40 hold (neither: shot), 0x80 the
// excluded-rest flag.
constexpr uint8_t kRestInstruments = 0x1F;
constexpr uint8_t kRestKindRest = 0x20;
constexpr uint8_t kRestKindHold = 0x40;
constexpr uint8_t kRestExcluded = 0x80;

// What the last parse left: the slash text, whether a numeral or syllable was
// rewritten, and the bar count typed after the rest marks (0 for none).
extern std::string SlashName;
extern bool gFINDChordWasRomansNashVilleAndSolfeggio;
extern int32_t DelayedProcessHString;

bool FindChord(std::string_view text, TChord& chord);
bool FindNoteNumberAndChordNumber(std::string_view text, uint8_t& root, uint8_t& chordType);
bool xGetNoteNumber(std::string_view name, uint8_t& note);
// The chord type of an extension; chordType is written only on success.
bool GetChordNumber(std::string_view extension, uint8_t& chordType);
// Rewrites a typed extension to its table form (options, "-", shortcuts).
void SynonymChordExtAdjust(std::string& extension, int maxLength);
// Semitones from the key base to the root (from the minor tonic in minor keys
// unless the preference counts from the relative major); 12 for root 0.
uint8_t RomanMod(uint8_t root);

bool GetExcludedRest(uint8_t rest);
void SetExcludedRest(uint8_t& rest, bool on);

// Fixed-do note names by note index 0..17; row 0 plain, row 1 spaced.
std::string_view FixedDonote_name(int row, int index);

// The pieces of the parse, for the chord dialogs and tests.
uint8_t StripPushes(std::string& s);
uint8_t StripRests(std::string& s);
int32_t StripEndingNumberPostRests(std::string& s);
void StripRomansNashVilleAndSolfeggio(std::string& s);
