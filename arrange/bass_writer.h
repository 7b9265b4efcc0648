// One chunk of bass: a stored bass pattern (written over C) played into the
// bass track's byte stream with its notes turned into the current chord's
// tones, walking and approach macros resolved, the pattern cut to the
// chunk's length, late notes softened, hanging notes closed, and the whole
// chunk dropped an octave when the low-note rule asks for it.
#pragma once

#include <cstdint>

struct LowNotesRec {
    int32_t FirstNoteWritten = 0;
    int32_t PatternTail = 0;
    int32_t LowestNoteOfPattern = 127;
    int32_t LastNoteWritten = 0;
    int32_t PreviousPatternLastNoteWritten = 0;
};
extern LowNotesRec LowNotes;
extern int32_t SBLoc;
extern uint8_t SBChordMask;
extern bool SBPedalOn;
extern bool SBBendOn;
extern bool ZeroVelocity;
extern bool HalfVelocity;
extern int32_t theCurrentSBWalkingNoteTotal;

void SBWritetheBassPat(int32_t location);
uint8_t WriteThisSBBassLocationToTheBassTr(int32_t location);
void AssigntheSBMap();
uint8_t ConvertMPBassNote(uint8_t patternNote, uint8_t noteClass);
uint8_t GetSBMidiData();
// The bass track's MIDI channel, 0-based for status bytes.
uint8_t BassChannel();
void BassDelay(int32_t ticks);
// 1 note-on, 2 note-off, 0 anything else.
uint8_t NoteType(uint8_t status, uint8_t note, uint8_t velocity);
void EndOfftheSBBar(uint8_t& finalWait);
uint8_t HalfVelocityAdjust(uint8_t velocity);

// What to do with the next delta time read from a bass or comping pattern.
enum class PatternDelta {
    Advance,         // the clock moved on by the (possibly cut) delta
    Stop,            // the chunk ends here
    WaitOutAndStop,  // wait until the chunk's end, then stop
};
// Applies a pattern's delta `d` (or its end and wait bytes) to the chunk clock
// `t` of a chunk `total` ticks long: marks the notes that come too late as
// silent or half loud, cuts a delta at the chunk's end, and says how to go on.
PatternDelta StepPatternDelta(int32_t& d, int32_t& t, int32_t total, int32_t cutoff, bool finished);
void NoteBN(int32_t note);
