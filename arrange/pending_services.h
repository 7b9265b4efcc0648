// Services of other subsystems that the style engine calls, under their final
// names, until their owners exist. Where the owner's description gives a small
// rule it is built here; services that would show, play or install something
// do nothing, and queries of parts not yet built answer "none". Remove a line
// when its owner lands.
#pragma once

#include <cstdint>
#include <string>

// ---- Application core
bool GuitarStyle(uint8_t track);
int32_t Percent(int32_t value, int32_t percent);
// A marker file in the program folder.
void EnableStyle(bool on);
void WriteSongStyleName();

// ---- Style picker and style lists
void SaveLKSubInforForStyle(const std::string& styleName);

// ---- MIDI playback and devices
// The song's GS transform of a program number 1..128.
uint8_t SongGSTransform(uint8_t patch);
// A drum-kit patch is set.
bool DrumPatchesOn();
// Re-times the track MELX: 1 straight eighths to swing, 2 swing to straight.
// Until the tempo-aware quantiser exists, an off-beat eighth moves between
// the middle of the beat and its last triplet, and MelodyIsStraight follows.
void QuantizeTheMelody(uint8_t kind);

// ---- Soundtrack window: whether it is open; never until it exists.
bool SoundTrackWindowIsOpen();

// ---- Recorded drums: the LiveKits count-in entry before bar 1.
void WriteDrumAudioLeadIn();

// ---- Application core: a developer-mode message; it never changes what is
// generated.
void DM(const std::string& text);

// ---- MIDI playback and the main window
// Message 1048 to the main window while playing, and 1055 in every case.
void PostStyleLoadedMessages(bool playing);

// ---- Style maker
// Applies the style's own panning, reverb and tone to the song's parts.
void ApplyStyleMixSettings();
