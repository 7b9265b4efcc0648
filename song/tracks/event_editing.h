// Single fields of the event at a position, insertion in time order,
// deletion, moving, range clearing, the hard rest and forced accidental of
// the notation track, and tick-millisecond conversions.
#pragma once

#include <cstdint>

#include "core/records_gen.h"

struct TTrack;

int32_t ReadEvTime(uint8_t track, int32_t pos);
uint16_t ReadEvDur(uint8_t track, uint16_t pos);
uint8_t ReadEvByte0(uint8_t track, uint16_t pos);
// The status with the track's channel put in, when the track has one.
uint8_t ReadEvByte0Status(uint8_t track, uint16_t pos);
uint8_t ReadEvByte1(uint8_t track, uint16_t pos);
uint8_t ReadEvByte2(uint8_t track, uint16_t pos);
void WriteEvDur(uint8_t track, uint16_t pos, uint16_t dur);
void WriteEvByte0(uint8_t track, uint16_t pos, uint8_t value);
void WriteEvByte1(uint8_t track, uint16_t pos, uint8_t value);
void WriteEvByte2(uint8_t track, uint16_t pos, uint8_t value);

// The insertions answer false when nothing was inserted (position beyond the
// count, a full or locked track); the caller raises the count only on true.
bool RawVTInsertEvent(uint8_t track, const BigEvent& ev, int32_t pos);
bool VTInsertEvent(uint8_t track, const BigEvent& ev, int32_t pos, int32_t& newPos);
void VTDeleteEvent(uint8_t track, uint16_t pos);
bool MoveEventInTime(uint8_t track, uint16_t pos, const BigEvent& ev, int32_t& newPos);
bool PutMelodyInCorrectSequence(uint8_t track);
void VTPutARestAt(int32_t tick);
void VTDeleteEventsInRange(uint8_t track, int32_t startTick, int32_t endTick, int32_t lowNote,
                           int32_t highNote, int32_t channel);
void VTQuietNOTEEventsInRange(uint8_t track, int32_t startTick, int32_t endTick, uint8_t lowNote,
                              uint8_t highNotePlus);
void InsertHardRest(int32_t tick, bool isTrebleClef);
uint8_t GetForcedAccidental(uint16_t pos);
void SetForcedAccidental(uint16_t pos, uint8_t value);
void SetForcedAccidentalEv(BigEvent& ev, uint8_t value);

int32_t TickstoMS(int32_t stamp);
int32_t TickstoMSTempo(int32_t stamp, double tempo);
int32_t AdjustedTick(int32_t tick);
