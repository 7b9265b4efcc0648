// The substitution that scrambles the chord sequence of the program's own
// MIDI meta event. Writer and reader must use the same constants; they are
// ours, chosen for this program, and live only in meta_scrambler.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

// Scrambles or unscrambles the first n bytes (limited to the scrambler's
// element limit) in place. Unscramble(Scramble(x)) == x for every input.
void ScrambleChordBytes(uint8_t* bytes, size_t n);
void UnscrambleChordBytes(uint8_t* bytes, size_t n);

// The element limit: bytes beyond it are never changed.
size_t ChordScramblerElementLimit();
