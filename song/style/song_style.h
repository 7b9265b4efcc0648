// The style of a song. A song names its style by a built-in style number
// (the letter of its extension) or by the style's file name in its settings;
// loading the song finds that file (or an alias or substitute) and reads it
// through the style reader. The same routine loads a temporary style for
// part of a song and restores the song's own afterwards.
#pragma once

#include <cstdint>
#include <string>

// The last LoadEmbeddedStyle loaded a style.
extern bool EmbeddedStyleLoaded;
// The style of the last song read is the one it names.
extern bool ExactStyleFound;

// The file name (without extension) of built-in style 1..24; empty for
// other numbers.
std::string ZZStyleNameOf(int32_t style);

// Loads EmbeddedSTYName (a bare file name) with the style reader;
// `styleSongChangeStyle` is passed on (0 the user opens a style, 1 the style
// of a song being loaded, 2 a style change within the song). With `okToDoIt`
// false nothing is loaded and only the melody is fitted to the style in
// memory. True when a style was loaded; otherwise the previous style's
// name stays current.
bool LoadEmbeddedStyle(bool okToDoIt, uint8_t styleSongChangeStyle);
// False while the style maker is open, else OKToLoadStyleWithSongs.
bool FnOKToLoadStyleWithSongs();
void LoadTemporaryStyle();
void RestoreStyle();
// The preferred first style as style number 1.
bool LoadInJazzSWStyle();
// The built-in style numbered SongStyleNum.
void xLoadInBuiltInStyle();
