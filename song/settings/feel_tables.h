// Tempo-to-feel tables: for a tempo, the 8th-note spacing and the lateness
// (ticks behind the beat, 120 per quarter) of a swing and of an even feel,
// the legato change of a tempo change, and the feel code.
#pragma once

#include <cstdint>

// Feel codes: bit 0 straight, bit 1 sixteenths; 99 unknown.
constexpr uint8_t kFeelUnknown = 99;

int32_t TempoToJazz8Ths(int32_t theTempo, bool aSoloMode);
int32_t TempoToEven8Ths(int32_t theTempo, bool aSoloMode);
int32_t TempoToJazzLateness(int32_t theTempo, int32_t isDouble, bool aSoloMode);
int32_t TempoToEvenLateness(int32_t theTempo, int32_t isDouble, bool aSoloMode);
int32_t TempoChangeToLegatoChange(int32_t oldTempo, int32_t newTempo);
uint8_t xStraightAndDoubleToFeel(bool aNewStraight, uint8_t aIsDouble);
// Whether a desired spacing is nearer the even than the swing value of the
// tempo (a tie counts as swing).
bool IsStraightOfTempoand8ths(uint16_t theTempo, uint8_t theDesired8ths);
// Whether the desired feel can be reached from the current one: 8th and
// 16th feels do not mix. Shows string 2911 when they do not.
bool CompatibleOldAndNewFeel(uint8_t oldFeel, uint8_t newFeel);
