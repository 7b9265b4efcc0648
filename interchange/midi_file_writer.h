// The Standard MIDI File writer: turns the current song into a format 1 file
// (a conductor track and one track per part, with the program's own meta
// events, lyrics and set-up events) built whole in memory, then puts it on
// disk or on the clipboard. Options come from JVWI; the switches below are
// set by the callers.
#pragma once

#include <cstdint>
#include <string>

// ---- Set by the callers
extern bool FullMIDIFile;  // false while a range is saved
extern int32_t gPartialMIDIFileStartTick;
extern int32_t gPartialMIDIFileEndTick;  // exclusive
// [0] melody, [1] soloist: 0 no part, 1 without harmony, 2 harmony notes in
// the part's own track, 3 each harmony voice on a track of its own.
extern uint8_t HarmonyMIDIFileType[2];
extern bool SaveTrackAsMIDIFileGenerationAllowed;

// ---- The writer's state during a save
extern int32_t gTrackOffsetForMIDIFile;  // song ticks cut from the front
extern uint8_t gTrackFilter;             // 0 every event, 2..18 one harmony voice
extern uint8_t NumTracksToWrite;         // header track count less one
inline constexpr uint8_t NumFullTracks = 7;

// ---- Results for the caller
extern bool NeedToRunMIDIOptionsDialog;
extern bool NeedToRunPartialMIDIDialog;

// The whole save; results in the file or clipboard and the two flags.
void SaveStandardMidiFile();
// Ticks per quarter note of the written file: 120 x (option + 1), or 120
// while rendering or in vocal-harmony mode.
int32_t MIDIPPQ();
// Raises every stamp that is lower than the highest stamp before it.
void FixTrackOrder(uint8_t track);
// A melody event inside the muted range of the melody.
bool xMutedMelodyEvent(uint8_t track, int32_t stamp);
