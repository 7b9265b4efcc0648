// The reset of the song's extended settings before a song is loaded or
// created, the song-wide harmony-change flag, the play time of the song form
// and the small song-information displays.
#pragma once

#include <cstdint>

// Everything beyond the chord sheet and the basic style, tempo and key
// settings back to its empty state (V7 included).
void BlankBellsAndWhistles();
// NewVar.AnyHarmonyChangesInTheSong: any chorus 0..40 and bar 1..255 has a
// melody or THRU harmony change.
void AssignAnyHarmonyChangesInTheSong();

extern int32_t PlayTimeTotalSeconds;
extern int32_t PlayTimeMinutes;
extern uint8_t PlayTimeSeconds;
// The played bar count (RCCalcTotalBars) and play time of the song form;
// a tempo of 0 is set to 140 first.
void GetPlayTimes();
void DisplayPlayTimes();

// Where the song information is shown: 1 the main window's song panel,
// 2 the song settings dialog, other values nowhere.
extern int32_t WindowLocation;
void DisplaySongInfo();
void WriteF4Variables();
void WriteSongTitle();
void WriteSongSettingsDialog();
