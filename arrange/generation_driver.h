// The run that turns the song's chords and the loaded style into the style
// tracks: set-up, the bass and drum loops in their order, the capacity and
// Esc exits, the corrections after generation and the hand-over to playback.
#pragma once

#include <cstdint>

extern bool InPlayLoopRoutineAlready;
extern bool InPlayLoopChosenPriorToPlay;
extern bool gSavedRegenerateTracks;
extern uint8_t SavedStyleNumPriorToPlay;
extern uint8_t SavedSongLeadIn;
extern uint8_t SavedBarTimeSig;

// PlayType 1..4 (start / chosen bar, with or without the user style); all
// generate the same way.
void PlayLoopChosen(uint8_t PlayType, bool RegenerateTracks);
void SetupPriorToPlayLoop(uint8_t& PlayType);
// Preparation before anything else of a run: song state checks and, when
// regenerating, the break bars and per-bar volume tables.
void MajorHookPlayLoopChosen(bool RegenerateTracks);
void RestoreTheChannels();
void AdjustVariables();
void ChopOffSyntheticEnding();
// Moves each unlocked arrangement track by the song's (and the style's
// recorded-part) time offset.
void OffsetTracks();
void OffsetThisTrack(uint8_t tk);
