// The values the on-screen mixer shows per row and data type (patch, volume,
// panning, tone, reverb, plug-ins and the two master boosts), read from and
// written to wherever each lives: the arrangement tracks, the play-along and
// audio-track song values, the song settings and the preferences.
#pragma once

#include <cstdint>
#include <string>

// The value for a row that has none of that data type.
inline constexpr int32_t kNoMixerValue = 9999;

// Row 0..9 to function key, and function key 0..11 to track (2 is the
// master, track 99).
inline constexpr uint8_t FunctionKeyOfMixerTrack[12] = {3, 4, 5, 6, 8, 9, 7, 10, 11, 2, 0, 0};
// Data type 0..8 to the controller that serves it (70: none here).
inline constexpr uint8_t ControllerOfMixerDataType[9] = {7, 4, 2, 6, 5, 70, 70, 70, 70};

// The value, or kNoMixerValue; for the patch data type, name receives the
// row's instrument label, cut to maxNameLength.
int32_t GetOnScreenMixerValue(uint8_t row, int32_t dataType, std::string& name,
                              int32_t maxNameLength = 255);
void SetOnScreenMixerValue(uint8_t row, int32_t dataType, int32_t value);
void UpdateW8Mixer();
// Tones of tracks 0..6 outside -18..18 become 0, in the track and the style.
void FixOutOfRangeToneSettings();
bool RangeError(int32_t value, int32_t low, int32_t high);
