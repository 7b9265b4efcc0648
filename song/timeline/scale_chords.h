// One compact record per beat of the played song for the soloist and the
// recorded-part engines (degree, scale, chord type, slash), the chord sets
// that simplify the chord vocabulary for rock, blues or folk parts, and the
// soloist's class of a chord type.
#pragma once

#include <cstdint>

// The chord-set choice dialog belongs to the UI, above the song: the program
// installs it at start-up. Without it the choice is cancelled (0).
using ChordSetChoiceDialog = int32_t (*)(int32_t choices, int32_t current, int32_t helpItem);
void InstallChordSetChoiceDialog(ChordSetChoiceDialog dialog);

void AssignScaleChordDataArray(bool mayReassign);
void xReAssignChordScaleDataArray(uint8_t chordSet, bool cIsC7);
// Chord types that name the same chord collapse to one.
uint8_t RemapExtToUnique(uint8_t type);
// A major chord over a slash bass read as another chord (F/G as G7sus).
bool RemapSlash(uint8_t slash, uint8_t root, uint8_t type, uint8_t& newRoot, uint8_t& newType,
                uint8_t& newScale, uint8_t& newSlash);
// The menu action: choose the chord set, then whether C is C7 and banjo
// hanging notes are allowed. False when cancelled.
bool SetChordSetAndCIsC7();
// The soloist class of ThisActualChord; also sets ThisAltSSChord.
uint8_t xThisSSChord(bool seventhMayBeAltered);
