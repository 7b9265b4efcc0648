// Stand-ins for the services of audio conversion and export that are called before it is built,
// under their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

bool SaveSongAsAudio(const std::string& path, int32_t format);

// The installed QuickTime version; false when none is installed.
bool QTVersion(int32_t& high, int32_t& middle, int32_t& low);

// Plays the soundtrack window's file again; no soundtrack window yet.
void SoundTrackPlay();
