// One chunk of a comping part: a stored piano, guitar or strings pattern
// (written over C7) played into the part's track with its notes turned into
// the current chord's voiced tones, moved into the part's register, cut to
// the chunk's length and with hanging notes closed. Also switches between the
// four comping parts' stream variables (piano, guitar, strings, drums).
#pragma once

#include <cstdint>

extern int32_t SCMod;
extern int32_t SCComPadjust;
extern bool SCInversion;
extern int16_t VoicingMap[4];  // shifts of the pattern's C, E, G and B flat
extern uint8_t SCChordMask;
extern uint8_t theSCNote;
extern uint8_t theCurrentSCNote;
// Set while the song's ending chunks are written: ending patterns are voiced.
extern bool TheEndingUserBassAndKomp;
// Riff notes move with the root only, whatever the chord.
extern bool gRiffNotesGetMappedChromatically;

void StartWithKompVariables(uint8_t comp);
void EndWithKompVariables(uint8_t comp);
void ChangeToKompVariables(uint8_t comp);

void SCWritetheCompPat(int32_t location);
void WriteThisSCLocationToTheCompTr(int32_t location);
uint8_t ConvertMPCompNote();
uint8_t VoiceTheNote(uint8_t note);
uint8_t PassingNote(uint8_t note);
uint8_t ScaleToneAbove(uint8_t note);
void GetVoicingMap();
void AssignVoicingMap(int32_t root, int32_t third, int32_t fifth, int32_t seventh);
int32_t GetTheMod();
int32_t theComPadjust();
int32_t TensionizeEmbellishMove(uint8_t pitchClass);
int32_t EmbellishTheRoot();
int32_t EmbellishtheThird();
int32_t EmbellishTheFifth();
int32_t EmbellishTheSeventh();
bool RiffNotesGetMappedChromatically();
uint8_t GetSCMidiData();
// The next byte of the pattern without consuming it (a note's velocity).
uint8_t PeekSCMidiData();
void WriteCompStatusEvent();
void SCCompDelay(int32_t ticks);
void xEndOffTheSCBar(uint8_t& finalWait);
