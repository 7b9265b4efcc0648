// Song-wide commands and answers that several windows share: render-progress
// callbacks, the song- and style-opening dispatchers, favourite-patch names,
// the feel of a track and its label, loop names, the reaction to a new
// selected part, MegaLayers parts, muting, chord-sheet cells, embellishment
// and the section loop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/chord/chord_entry.h"  // BarOfCell, BeatOfCell

using RenderProgressCallback = void (*)(int32_t percent, const std::string& message);
void assignRenderProgressCallback(RenderProgressCallback proc, bool enable);
void updateRenderProgress(int32_t percent, const std::string& message);

void RunOpenSongMulti(int32_t choice);
void RunOpenStyleMulti(int32_t choice);

std::string FavoritesName(int32_t functionKey, int32_t index, bool includeNumber);

// Feel codes: 0 normal, 1 half-time, 2 double-time, 3 triple-time.
std::string HalftimeDoubleTime_StringOfIndex(std::string_view name, int32_t code);
int32_t NormalHalfTimeDoubleTimeOfTrack(uint8_t track);
int32_t NormalHalfTimeDoubleTime(uint8_t track, int32_t tempo, int32_t partNumber,
                                 std::string_view name);
int32_t NormalHalfDoubleTimeForString(std::string_view name);

std::string tkName2(uint8_t track);
std::string LiveKitsLoopName(std::string_view loopString);
std::string TrackLiveKitsLoopName(uint8_t track);
std::string LoopDisplayName(uint8_t track);

void MajorHookRadioHasChanged(int32_t functionKey);
int32_t GetMegaLayerAndSetTrackandSendPatchLL(uint8_t track, bool sendPatch);

void MuteAudioChosen(bool mute);
void AllNotesOffThisChannel(int32_t channel);
void PedalOffOnChannel(int32_t channel);
void NoteOffSweepOnChannel(int32_t channel, int32_t low, int32_t high);
void MuteTopSet(int32_t functionKey, bool mute);
void MuteTopToggle(int32_t functionKey);

void updateMainMenus();
void ToggleTrackEmbellishPlus(uint8_t track);
void ToggleGlobalSimpleStatus(uint8_t track);
void enableEmbellish(bool enabled);
void toggleEmbellish();
bool loopSectionEnable(bool enabled);
void loopSectionToggle();

// The last selected part acted upon, and the last one requested (-1 at start).
extern int32_t LastRadioSetting;
extern int32_t LastRadioSetting_IncludeAll;
