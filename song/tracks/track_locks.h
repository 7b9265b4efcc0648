// Track locks (the user's "freeze") and custom tracks: tracks whose part the
// song sets apart from the style.
#pragma once

#include <cstdint>

// Lock type the track's present content calls for: 0 none, 1 MIDI,
// 2 LiveLayers, 3 LiveLayers with LiveCharts, 4 with a guitar chart, 5 with a
// bass chart, 6 LiveKits.
uint8_t GetTrackLockType(uint8_t tk);
bool LockTypeHasLive(uint8_t lockType);
bool LockTypeHasMIDI(uint8_t lockType);

void SetSingleTrackLocked(uint8_t tk, bool theSet);
void SetSingleTrackLocked(uint8_t tk, bool theSet, bool askToFill);
void SetSongLocked_AllTracks(bool theSet);
bool LockIsPossibleAndIssueMessage(bool& theSet);
bool GetSongLocked_AllTracks();
bool GetSongLocked_AnyTracks();

bool TrackIsCustom(uint8_t tk);
void RemoveTrackIsCustom(uint8_t tk);
void RemoveTrackIsCustomALL();
bool AnyTrackIsCustom();
bool FnInstUsedInThisStyle(uint8_t tk);

// While set, locking never asks and shows no notices. (Defined for now with
// the timeline's stand-ins in pending_timeline_services.cpp.)
extern bool WritingCustomMIDI;
