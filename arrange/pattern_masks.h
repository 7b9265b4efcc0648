// The mask bytes of a style grid cell (which bars, beats, chord types, root
// jumps, degrees, tempos and half-octaves a pattern plays on), the push data
// of bass and comping patterns, the substyle of the current bar, and pushing
// a freshly written chord earlier on its track.
#pragma once

#include <cstdint>

uint8_t BarMask(int32_t row, int32_t col);
uint8_t BeatMask(int32_t row, int32_t col);
uint8_t TempoMask(int32_t row, int32_t col);
uint8_t GRomanMask(int32_t row, int32_t col);
uint8_t HalfOctaveMask(int32_t row, int32_t col);
uint8_t LiveDrumFillTypeMask(int32_t row, int32_t col);
// The root jump as a signed nibble: 0..8, and 9..15 for -7..-1.
int32_t Jump(int32_t row, int32_t col);
bool AllowMask(int32_t row, int32_t col);
// The chord-type nibble when the location is 0 or the style maker's cell.
uint8_t ChordType(int32_t rowNum, int32_t colNum, int32_t theLocation);

uint8_t CalculatedBarBeatMask(int32_t barMask, int32_t beatMask, bool allow);
uint8_t CalculatedChordMask(int32_t theChordType, int32_t theJump);
uint8_t CalculatedMask1(int32_t theRoman, int32_t theTempo);
uint8_t CalculatedMask2(int32_t theHalfOctave, int32_t liveDrumFillType);

void StorePushedBassData(int32_t row, int32_t col, int32_t percentage, int32_t ticks);
void StorePushedKompData(int32_t row, int32_t col, int32_t percentage, int32_t ticks);
uint8_t PushedPercentage(int32_t data);
uint8_t PushedTicks(int32_t data);

uint8_t OverallSubstyle();
uint8_t EndingSubstyle();
int32_t DefaultPushedAmount();
uint8_t TheVelocityBoost();
// The first event at or after a time; the count + 1 when there is none.
int32_t FindIndexOfTime(int32_t theTime, uint8_t theTrack);
void PushTheTrack(uint8_t theTrack, int32_t pushStartTime, int32_t thePush);
