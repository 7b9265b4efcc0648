// The guitar strum writer: one beat of a guitar phrase's chord shape turned
// into notes on the six string channels (11 to 16, string 0 the highest),
// strummed down or up with string-dependent velocities, or picked as one
// string or a bass note; a shape stands for a chord class, so a tone the
// chord in force rules out (the natural fifth of an augmented chord, the
// minor seventh of a minor-major seventh) moves to its nearest chord tone on
// the same string. The notes written for a macro note are recorded so
// that its note-off can end them. In diagram mode only the shape's frets are
// kept. Also the strum speed, fret limits and strum options of the style, the
// current comping pattern or the guitar tutor preset.
#pragma once

#include <cstdint>

// Frets of the last chord diagram (99 = string not played) live in
// Shared2->ChordStringFret; the recorded notes in NewVar3.

void WriteGuitarChordFromNote(uint8_t tk, int32_t aPatternDatabase, int32_t PhraseNum,
                              int32_t PhraseStartTime, int32_t FretTranspose, int32_t NumBeats,
                              int32_t NoteStartTime, int32_t StrumMS, int32_t BeatOffset,
                              uint8_t vel, int32_t aDur, uint8_t ChordPLayingType,
                              uint8_t SourceIsStyleNote, int32_t ChromaticADjust,
                              bool IncludeHighestNoteInStrum, bool OKToSwitchEStringPickToGSTring,
                              bool ChordDiagramOnly);

// Spreads the stamps of events StartIndex..EndIndex-1 over the strum time,
// centred on their beat and never before the previous event.
void StrumThisChord(uint8_t tk, uint16_t StartIndex, uint16_t EndIndex, int32_t TheStrumMS,
                    bool NextEvIsValid);

int32_t GetStrumSpeed(bool IsPump, bool FastStrum);
int32_t GetFretLimit(bool IsHigh, bool IsPump);
bool xStyle_GetOmitHighestNoteForStrum();
bool Style_GetOnlyPlayFirstChord();
bool ShowOmittedHighNoteOnGuitar();
// The current comping pattern's own guitar byte (FillerTo1KBytes index);
// -1 when the pattern carries no guitar settings.
int32_t PatternGuitarByte(int32_t index);
