// Chord shortcuts: typed extensions that the chord parser reads as longer
// ones ("J" for "MAJ7"). The table holds the built-in pairs, then the user's
// "SHORTCUT.TXT" in the program folder, then "VTSHORTC.TXT" from the user's
// Data folder or else the one the program ships, one "new@old" pair a line.
#pragma once

#include <string>
#include <string_view>

void InitSynonyms();
// Stores one pair when the line qualifies: it holds "@", no ";", is not the
// placeholder "new@old", and its new part is not empty.
void InitSynonyms_AddThisSynonymString(std::string_view line);
std::string SHORTCUTTXTFileName();
// Commands 253 and 252.
void RefreshShortcutsFile();
void EditShortcutsFile();
