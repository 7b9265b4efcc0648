// The texts of the count-in lists and the names of the chord-symbol fonts,
// which the preferences dialogs and the chord-font menu offer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lead-in drum patterns by stored index: the display part (before ";") of
// each pattern string. All but the last come from the built-in English
// strings whatever the program language, since they are beat diagrams.
std::vector<std::string> LeadInPatternNames();
// Lead-in instruments by stored index: "Side Stick (37)" first, then the
// General MIDI percussion names 35 to 87 and 27 to 34.
std::vector<std::string> LeadInInstrumentNames();

// The display name of chord font `index`; "?" for an unknown index.
std::string ChordFontName(int32_t index);
// The custom font's entry: "[" face name "]-Custom ".
std::string CustomFontComboString();
// The chord sheet takes the font of that index.
void ChangeChordFontToThisIndex(int32_t index);
// Filled at start-up by the chord sheet: switches it to an old font index.
extern void (*SetChordFontFromOldIndexHook)(int32_t index);
