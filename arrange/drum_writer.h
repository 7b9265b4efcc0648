// One bar of the style's drums: the step grid of the pattern chosen for the
// bar, walked column by column into note events on the drum track (track 1),
// with alternate instruments, the late-triplet feel, flams, song pushes,
// shots and rests.
#pragma once

#include <cstdint>

// Velocities of the column being written, per drum instrument.
extern uint8_t SD1Data[18];
extern uint8_t DrumColumn;
// Ticks written since the start of the bar.
extern int16_t SDTickTot;
extern int16_t theLateTriplet;
// Bars the writer may fill at once (1 or 2) and whether the last call wrote two.
extern uint8_t LDMaxBars;
extern bool LDTwoBarsWritten;
// Set by the drum loop when the bar, or the next bar's first beat, is pushed.
extern bool AnyDrumPushesInThisBar;
// Beats of the bar being written.
extern uint8_t OnceThisTimeSigNum;
extern uint16_t OnceThisReducedTimeSig120;

void BarOfUserDefinedDrums();
void WriteSDToTheDrumTrack();
void xWritetheOnNotes();
void AssignTheAlternates(int32_t column);
uint8_t GetSDrAltPlayPercent(uint8_t column, uint8_t instrument);
void SDDrumDelay(int32_t ticks);
uint8_t LateTickAdd(uint8_t columns);
void AssignTheLateTriplet();
void WritetheNote(uint8_t note, uint8_t velocity);
uint8_t DrumNoteOfGM(uint8_t note);
void DrumsStyleTxtMessage();
