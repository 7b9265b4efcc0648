// The text of a chord: of a chord-sheet beat (root, chord type and slash
// bass, optionally with push, rest and pedal-bass marks), of a whole cell,
// and of a TChord, in the chosen display (letter names, Roman numerals,
// Nashville numbers, movable-do or fixed-do syllables), transposed for a
// transposing instrument, and in chord-symbol font codes when that font is
// chosen.
#pragma once

#include <cstdint>
#include <string>

#include "core/records_gen.h"

using ChordTextLengths = PArray<uint8_t, 0, 4>;  // push, root, type, slash, rest

// Set by callers while they build the text of a chord edit box (never the
// symbol font there).
extern bool SourceIsChordEditText;
extern bool ChordStringOfCell2NoLimits;

enum ChordTextSource : int { kForNotation = 1, kForChordSheet = 2, kForOther = 0 };

std::string MakeChordString(int32_t bar, int32_t beat, bool withMarks, ChordTextLengths& lengths,
                            int source);
std::string SYMBOLSMakeChordString(int32_t bar, int32_t beat, bool withMarks,
                                   ChordTextLengths& lengths, bool& successful, int source);
bool FnChordSymbolFontEnabledNotation();
bool FnChordSymbolFontEnabledChordSheet();
std::string ChordSymbolFontExtension(uint8_t type, int source);
std::string FixNoteName(std::string name);
std::string ChordStringOfTChord(const TChord& chord);
// ".", "..", "..." and the letters of the instruments that keep playing.
std::string RestNumberToString(uint8_t rest);

// Main-window cell text (16 characters) and entry-box text.
std::string ChordStringOfBarBeat2Chords(int32_t bar, int32_t beat);
std::string ChordStringOfCell(int32_t cell);
std::string ChordStringOfBarBeat2Chords2(int32_t bar, int32_t beat);
std::string ChordStringOfCell2(int32_t cell);
std::string NoLimits_ChordStringOfCell2(int32_t cell);
