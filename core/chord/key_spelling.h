// Keys and their spelling: the key in force at a played bar, key signatures
// and key numbers, transposing keys, spelled notes and chord words, and the
// sharp-or-flat choice for a black key under a chord or in the song key.
#pragma once

#include <cstdint>

// The song key's signature (sharps positive, flats negative).
int32_t KeySign();
int32_t CurrentSongKeyNum(int32_t bar);
int32_t KeySignToSongKeyNum(int32_t keySign);
int32_t TransposedKeySig(int32_t transpose, int32_t keySign);
uint16_t VTTransposeChord(uint16_t chordWord, int32_t transpose, int32_t keySign);
// -1 write it as a flat, +1 as a sharp, 0 no choice (white key or no chord).
int8_t FlatOrSharp(uint8_t midiNote, uint16_t chordWord, int32_t bar);
int8_t VTSharpOrFlat(uint8_t note);
// A spelled note moved by semitones, written as the transposed key writes it.
uint8_t VTTransposeNoteAlways(uint8_t note, int32_t transpose);
// The same, but only for the letter and fixed-do displays.
uint8_t VTTransposeNote(uint8_t note, int32_t transpose);
