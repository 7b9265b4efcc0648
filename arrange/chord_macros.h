// Macro notes of comping patterns: one pattern note that stands for a whole
// voicing (the jazz voicing of this or the next chord, a half step below or
// above, the pop right hand and its two passing voicings), and, in guitar
// patterns, for a strum or pick of a real guitar chord shape from the guitar
// phrase library. The comping writer hands these notes here at their note-on
// and note-off.
#pragma once

#include <cstdint>

// The notes of the comping voicing now held (0 = none).
extern uint8_t MacroCompNote[6];

// 0 not a macro note, 1 a comping macro, 2 a guitar macro.
uint8_t IsThisAMacroCompNote(uint8_t runningStatus, uint8_t note);
void xMacroComp(uint8_t note);
void xOFFMacroComp(uint8_t note);
void DoMacroComp(uint8_t n1, uint8_t n2, uint8_t n3, uint8_t n4, uint8_t n5, uint8_t n6);
void ZeroOutExtraNotes();
void AdjustNote(uint8_t& note);
uint8_t OneLess(uint8_t value);
void GuitarMacroCompNoteOn(uint8_t note);
void GuitarMacroCompNoteOFF(uint8_t note);

// Chunk start: held voicings cleared, guitar macro notes off and their note
// positions free, and, for a guitar macro pattern, its phrase picked.
void StartMacroChunk();
// Chunk end: held voicings (with the part's note-on status) and guitar
// chords still sounding are ended.
void EndMacroChunk(uint8_t noteOnStatus);
