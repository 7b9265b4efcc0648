// Loading whatever file the user points at: classifying a file by its
// extension and handing it to the loader of its format, the tests that tell
// song files from other files, the song saved beside an audio file, opening
// a song by name (command line, automation, recent files) and playing after
// a load. Every entry answers whether the loader really loaded the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The upper-cased extension (without the dot) contains the key (upper case).
bool ExtHas(std::string_view key, std::string_view fileName);
bool IsJVSong(std::string_view fileName);
// 0 none, 1 song, 2 KAR, 3 MID, 4 WAV, 5 WMA, 6 MP3, 7 MP4, 8 M4A, 9 WMV,
// 10 AVI, 11 MKV, 12 XML, 13 ABC (the highest matching key wins).
int32_t JVFileType(std::string_view fileName);
// The name with its extension upper-cased (a name without one ends in ".").
std::string ExtUpCase(std::string_view name);
// A name that holds a drive, a back-slash or starts at the root.
bool IsfullPath(std::string_view name);
// Makes the file's folder the current folder.
void ChangeGlobalPath(std::string_view fileName);

// A song saved beside an audio file (types 4..8) under the same stem: the
// .MGU, else the .SGU, found whatever the case of its extension.
bool NeedToChangeFileNameIfMGUExists(std::string_view fileName, std::string& newName,
                                     int maxLength);

// Loads the file by its kind; true only when its loader loaded it.
bool MasterLoadThisSong(const std::string& fileName, bool openMemo);
void MasterLoadAndPlayThisSong(const std::string& fileName, bool playIt, bool includeLeadIn,
                               bool openMemo, bool changeNameOK);
void PlaySong(bool includeLeadIn, bool sendIt);
// The file chosen in the open dialog of every supported kind; empty when
// cancelled.
std::string GetMediaFileName(bool changeNameOK);

// Opens a song file (".SG?" or ".MG?") by name when the user agrees to leave
// the current song; true when it was loaded.
bool LoadThisSong(const std::string& theFileName, bool playNow, bool isParamString);
// Asks the main window to load gUserSongNameBig (message 2059 with 2700),
// with FileIsDirty held false meanwhile; true when it was loaded.
bool SendLoadSongMessage();
