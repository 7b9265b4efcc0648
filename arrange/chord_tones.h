// The intervals above the root that a chord type's tension map gives the
// voices of the patterns, for the writers that turn a pattern written over C
// into the chord that plays.
#pragma once

#include <cstdint>

enum ChordToneSlot : int {
    kToneThird = 1,
    kToneFifth = 2,
    kToneSeventh = 3,
    kToneNinth = 4,
    kToneEleventh = 5,
    kToneThirteenth = 6
};

// The tension code of a slot (0 absent, 1 natural, 2 flat, 3 sharp, 4 double
// flat); 0 for a chord type outside the table.
uint8_t ChordToneCode(int32_t chordType, int slot);
// The slot's interval in semitones above the root, its code applied.
int32_t ChordToneInterval(int32_t chordType, int slot);
// A chord type that names no third (power chords, sus2, "no 3"), as opposed
// to an empty row of the table.
bool ChordHasNoThird(int32_t chordType);
// What the pattern's third becomes: the chord's third, the suspended fourth,
// or, where the chord has no third, its ninth (sus2) or else its fifth.
int32_t ThirdVoiceInterval(int32_t chordType);
