// Stand-ins for the services of the lead sheet, lyrics and karaoke windows that are called before
// it is built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

void PrintChordsOnly();

bool ShowBigLyricsWindow();

bool LyricViewVisible();

// The lyric document the lyric window holds, for saving.
bool JVProgramWantsToSaveTheSong(std::vector<uint8_t>& document);

void LyricWindowLoadDocument(const uint8_t* data, size_t size);

void LyricWindowHasNoDocument();

void GetHarmonyTrackData();

void CloseKaraokeWindowFile();

void OpenKaraokeGraphicsFor(const std::string& fileName);

// The lyrics entry window is showing.
extern bool LyricWindowDisplayed;

// Shows or hides the lyric document window.
void ToggleLyricViewWindow();
