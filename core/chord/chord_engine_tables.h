// The look-up tables that the MIDI engine is handed at start-up and that this
// program fills itself, in one place: the Roman-numeral, Nashville and
// solfege root names by semitone above the key base, and the tension map of
// every chord type.
#pragma once

#include <string_view>

#include "core/chord/chord_symbol_chars.h"

// Fills the numeral and syllable tables in NV2 and the tension map.
void InitChordEngineTables();
// The tensions that a chord-type spelling names ("m7b5": minor third, flat
// fifth, flat seventh); codes 0 absent, 1 natural, 2 flat, 3 sharp (for the
// third: suspended fourth), 4 double flat (for the seventh: the sixth).
ChordTensions TensionsOfSpelling(std::string_view spelling);
// Start-up of the whole chord vocabulary: the engine tables, the added chord
// types, the tension-map corrections and the option-dependent spellings.
void SetUpChordVocabulary();
