// The meter in force at a point of the song (MeVars), the chase of every
// track to a time, and conversions between milliseconds and ticks.
#pragma once

#include <cstdint>

#include "core/records_gen.h"

// The shared meter record (the global MeVars); null before start-up.
MeterVarsRec* Meter();

uint8_t RCTimeSigOfMeasure(uint16_t measure);
void ChaseMeterMeasure(uint16_t measure);
void ChaseMeter(int32_t searchTime);
void TimetoTicks(int32_t& time, uint16_t measure, uint8_t beat, int32_t ticks);
int32_t QuarterNotesInMeasure(uint16_t measure);
void EChaseTime(int32_t searchTime);
int32_t ReadTime(const BigEvent& ev);
int32_t MillisecondsToTicks(int32_t ms, int32_t ppq, int32_t tempo);
int32_t ChordNoteSeparationTicks(int32_t tempo);
int32_t ChordTotalSeparationTicks(int32_t tempo);

// Stamp of the last event passed to ReadTime.
extern int32_t LastReadTime;
