// Which of the style's stored patterns plays next: a weighted random choice
// among a grid row's columns, narrowed by masks that must agree with the
// facts of the current bar; the fallback (panic) locations; the ending
// patterns chosen once per song; and the bar tests that the masks need.
#pragma once

#include <cstdint>

extern bool NinesOnly;
extern uint8_t ch1;
extern uint8_t ch2;
extern uint8_t Ch3;
extern uint8_t ThisHalfOctave;
extern uint8_t ThisRoman;
extern int32_t ThisTempoNumber;
extern int16_t Drum1EndingLocation;
extern int16_t Drum2EndingLocation;
extern int16_t BassEndingLocation;
extern int16_t PianoEndingLocation;
extern int16_t GuitEndingLocation;
extern int16_t PadEndingLocation;
extern int16_t SBNext;
extern int16_t SCNext;

// The bar-mask values acceptable in each relative bar (1..8), best first.
extern const uint8_t RelBarChoice[9][4];
// Degree (1..7) of a pitch class above the key.
uint8_t RomanOf(int32_t pitchClass);

// A column drawn by weight from running totals; -1 when the total is 0.
int32_t WeightedDraw(const int32_t (&weights)[30], int32_t columns);
int32_t SimplePick30(uint8_t row);
int32_t SSPick30(uint8_t barChoice, uint8_t beat, int32_t row, bool relaxed,
                 const uint8_t (&furtherBarChoices)[4]);
void SetupPriorToPicker(int32_t row);
bool AnyMasksAtAllFunct(int32_t row);
int16_t MaskedPick30Location(int32_t row, bool setRow);
int16_t PicktheDrumLocation();
int16_t PicktheBassLocation();
int16_t PicktheCompLocation();
uint8_t SpecialAdd();
int16_t PanicSDLocationFunc();
int16_t PanicSBLocationFunc();
int16_t PanicKompLocationFunc(uint8_t compNumber);
void PickTheEndings();
int16_t EndingLocation(int32_t row, int32_t suggestedColumn, int32_t panicLocation);
int32_t TempoNumberFunct();
bool ThisIsFirstBar();
bool ThisIsAStyle();
bool NewThisIsFirstChorus(int32_t bar);
bool NewThisIsMiddleChorus(int32_t bar);
