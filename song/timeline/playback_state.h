// Song-wide playback helpers: the tick resolution, the current song time,
// sending one event as the notation track plays it, and the lead-in tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records_gen.h"

int32_t VTPPQ();
bool VTSongPlaying();
void VTGetCurrentTimeInTicks(int32_t& now);
void VTSetCurrentTimeInTicks(int32_t now);
int32_t KQCurrentTimeInTicks();
void VTSendMidiEvent(const BigEvent& ev);
bool FirstNoteOnTrackGreaterThanLeadIn(uint8_t track, int32_t& firstNoteTime);
bool FnOmitLeadIn();
void RemoveLeadInfromDrumTrack();
bool AudioInSong();
uint8_t xQPPumping();
std::string UpperCaseToUpperAndLowerCase(std::string_view title);
bool JapaneseChineseLyrics();
void VTReWriteINIFile();
void NWTrackNeedsUpdating();
void NWKeySigAreaClicked();

// The module's one-time set-up: allocates NotChords (20,002 bytes, zeroed)
// and MeVars (12 bytes) when they do not exist; HighestChordIndex := -1.
// False when memory cannot be had (the caller halts).
bool InitPlaybackStateTables();
