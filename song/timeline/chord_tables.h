// Tables handed to the MIDI engine inside NewVar at start-up: interpolated
// (passing) notes per chord class, direction and note pair, and for every
// chord type its pitch-class set and the length of its extension text.
#pragma once

#include <cstdint>

constexpr int8_t kUnassignedNote = 127;

void AssignInterpolatedNotes();
// The start-up self-check of classes 0..13; answers how many cells it
// reported (each reported with a developer message).
int TestTheInterpolatedNotes();
// Fills all 5,760 bytes with 127, then assigns and checks the table.
void InitInterpolatedNotes();

int32_t ChordToLChord(uint8_t chordType);
void xInitMIDIChords();
