// Fine timing of song events: a remainder in 1,920ths of a quarter note (a
// sixteenth of a song tick) for the start and the length of an event, kept in
// bits 8-11 and 12-15 of its ScoreBits as signed four-bit numbers. Stamp and
// Dur then hold the nearest song tick, so that code ignoring the remainder
// still sees the event in the right place.
#pragma once

#include <cstdint>

#include "core/records_gen.h"

inline constexpr int32_t kFineTicksPerSongTick = 16;  // 1,920 / 120

// Stamp x 16 + start remainder; Dur x 16 + length remainder.
int32_t Get1920StampFrom120Event(const BigEvent& ev);
int32_t Get1920DurationFrom120Event(const BigEvent& ev);
void Set1920StampIn120Event(int32_t fineStart, BigEvent& ev);
void Set1920DurIn120Event(int32_t fineLength, BigEvent& ev);
// The split of a fine value into the nearest song tick and the remainder
// (-8..7; a remainder of exactly 8 rounds up).
void GetNewStampFrom1920Stamp(int32_t fine, int32_t& songTicks, int32_t& remainder);
// Turns a track whose Stamp and Dur hold fine values into song ticks with
// remainders, in place.
void Change1920TrackTo120(uint8_t track);
