// The stamp a song carries of the program version and platform that saved
// it, and the code page of its texts that follows from it.
#pragma once

#include <cstdint>
#include <string>

struct tV8;

// Writes the version stamp into the current song before a save. With
// forceNewCodePage the text encoding becomes that of this system and the
// program language; without it a song keeps the encoding it was first
// stamped with.
void saveAppVersionIntoSong(bool forceNewCodePage);
// The song's code page when it is one the program converts (10000 Mac Roman
// or 932 Japanese); false (code page 0) otherwise. assumeDefault treats an
// unset encoding as the platform's usual one.
bool getCodePageFromV8(const tV8& v8, uint32_t& codePage, bool assumeDefault);
// The code page for the current song's texts.
uint32_t scpCodePage();
// The developer's line about who saved the current song.
std::string SongAppVersionReport();
// Shows that line in developer builds; true when the platform tag is known.
bool debugReportSongAppVersion();
