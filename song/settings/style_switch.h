// Playing a song without its style (only melody, soloist and recorded
// tracks sound), and the small track and style queries around it.
#pragma once

#include <cstdint>
#include <string>

// The song setting that switches the style off (1) or on (0).
inline constexpr int kStyleDisabledSetting = 8251;

// Switching the style on rebuilds the song at once, unless a caller clears
// this first.
extern bool OKToRecompileSongNow;

bool StyleEnabled();
// Stores the switch and refreshes what shows it. While playing, switching
// off silences the notes and empties the style tracks; switching on asks the
// main window to rebuild the song. False when nothing changed or no play runs.
bool EnableStyle(bool Enab);
// While the style is off: tracks 0 to 4, and recorded parts in tracks 5 and
// 6, are emptied unless locked.
void KillStyleTracks();
// What the player reads: 0 style plays, 3 style off, 1 style wizard open.
void SetSharedMuteStyle();

// The comping track plays guitar-style patterns (style option 23 of its part).
bool GuitarStyle(uint8_t TheTrack);
// The notation chart a recorded (LiveLayers) part of the track can show: 0
// none (or a MIDI soloist), 1 a chart of its own, 2 chords only, 3 a guitar
// part's chords and tablature.
uint8_t LiveChartType(uint8_t TheTrack);
// The melody or soloist track's type follows its part's chart: 0, 2 or 4.
void SetLiveChartTrackType(uint8_t tk);
// The notation window shows the melody or soloist track as a multi-channel
// track that holds events.
bool NotationTrackIsMultiChannel();
// The track the embellisher works on: 5 melody, 6 soloist.
uint8_t EmbTrack();
std::string EmbTrackString();
bool AutoSuggestSoloists();
// The file name of the synth plug-in in use: the user's choice or the
// built-in one.
std::string CurrentDLLName();
// GS instrument mapping applies to the MIDI output in use.
bool UseGS();
// The song's GS instrument mapping of an instrument, when the song asks for it.
int32_t SongGSTransform(int32_t Instrument);
