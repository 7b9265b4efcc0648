// Rhythm instructions typed with the chords: rests, shots and holds for all
// or some instruments, and pushes (a chord played an eighth or a sixteenth
// early); and the pushes that patterns and styles make on their own, with a
// percentage chance. Rest types: 0 play as written, 1 shot, 2 rest.
#pragma once

#include <cstdint>

// The recorded-part track being generated (5 or 6 count as track 4).
extern int32_t xgLiveLayersTrackNum;
// The beat on which the synthetic ending's chunk starts.
extern uint8_t SyntheticEndingBeatNum;

bool RestIsAllowable(int32_t bar);
bool RestIsAllowable();
// Source 1: a push typed in the chord sheet; 0: a pattern or style push.
bool PushIsAllowable(int32_t bar, uint8_t source);
bool ForcedRest(uint8_t restCode, uint8_t track);
uint8_t GetRestType(uint8_t beat);
uint8_t GetRestTypeForBarBeat(int32_t bar, uint8_t beat);
uint8_t TrackGetRestTypeForBarBeat(int32_t track, int32_t bar, uint8_t beat);
// Ticks a song push anticipates a beat by (0 when not pushed).
int32_t SongPushAmount(uint8_t code);
int32_t SongIsPushedAmountForBarBeat(int32_t bar, int32_t beat);
void DoThePushes(uint8_t track);

uint8_t GetDrumPushInstrument();
uint8_t GetDrumPushVelocity();
uint8_t GetDrumPushNoteNum();
uint8_t GetDrumShotInstrument();
uint8_t GetDrumShotVelocity();
uint8_t GetDrumShotNoteNum();
