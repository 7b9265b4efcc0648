// Classes of the chord being played and the play wizard's scales: whether a
// dominant chord is altered (flat or sharp ninth, flat thirteenth, or a
// plain dominant resolving down a fifth), which of the wizard's eleven
// scales fits a chord, and the note a wizard key slot plays in that scale.
//
// Chords come as root (0..11 above the song's key), chord class (1-2 major,
// 4-7 dominant, 8 minor, 12 and 13 two further classes) and actual chord
// number (0..255, the row of TensionMap).
#pragma once

#include <cstdint>

// Selects the wizard's scale table: the jazz table when true (initially).
extern bool gThisIsAJazzStyle;

bool TensionsImplyAlteredDominant(int32_t chordClass, int32_t root, int32_t actualChord);
bool TensionsImplyLydianDominant(int32_t chordClass, int32_t root, int32_t actualChord);
// A dominant whose tensions allow alteration and that resolves down a fifth
// (xThisJump) inside a short chunk (ReducedProcessNumber).
bool AlteredDominantAndTensionsDontInvalidate(int32_t chordClass, int32_t root,
                                              int32_t actualChord);
bool AlteredDominant(int32_t chordClass, int32_t root, int32_t actualChord);
bool NonAlteredDominant(int32_t chordClass, int32_t root, int32_t actualChord);

// The wizard's scale (0..10) for a chord.
uint8_t AppropriateScale(int32_t root, int32_t chordClass, int32_t actualChord);
// The MIDI note that key slot `slot` plays over `root` in scale `scale`.
uint8_t HotzNote(int32_t slot, int32_t root, int32_t scale);

// Sets gThisIsAJazzStyle from the song's style; run at playback start.
void DecideIfThisIsAJazzStyle();
