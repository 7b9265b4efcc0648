// Services of other subsystems that the style engine calls, under their final
// names, until their owners exist. Where the owner's description gives a small
// rule it is built here; services that would show, play or install something
// do nothing, and queries of parts not yet built answer "none". Remove a line
// when its owner lands.
#pragma once

#include <cstdint>
#include <string>

// ---- Application core
bool NonAlteredDominant(int32_t chordClass, int32_t root, int32_t actualChord);
bool GuitarStyle(uint8_t track);
int32_t Percent(int32_t value, int32_t percent);
// A marker file in the program folder.
bool FileBoolean(const std::string& name);
void EnableStyle(bool on);
void xRecentFilesAdd(const std::string& name);
void WriteSongStyleName();
void StyleTxtmessage(const std::string& text);

// ---- Style picker and style lists
void SaveLKSubInforForStyle(const std::string& styleName);

// ---- MIDI playback and the main window
// Message 1048 to the main window while playing, and 1055 in every case.
void PostStyleLoadedMessages(bool playing);

// ---- Style maker
// Applies the style's own panning, reverb and tone to the song's parts.
void ApplyStyleMixSettings();
