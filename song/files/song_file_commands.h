// The user's commands on song files: open (with its file-type filters),
// save and save-as (name choice, replace question, disk checks, extension),
// delete and rename a song file on disk. The dialogs they show are the
// platform's file dialogs and questions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The song's full name before the last save (its audio files follow it).
extern std::string SaveSongOldgUserSongNameBig;

int32_t FileLoadChosen(int32_t kind);
int32_t xAltF3Load();
// kind 0 or 2 all songs, 1 songs with melodies, 3 songs of the current
// style. 0 nothing chosen (or another kind of file was opened), 1 a song was
// chosen (now gUserSongNameBig, for the caller to load), 2 a MIDI file was
// chosen (now in the MIDI-import settings).
int32_t xTwoTypesofFileLoadChosen(int32_t kind);
// 1 when the song was written. A failed save leaves the old file and the
// song's name as they were.
int32_t FileSaveChosen(bool saveAs);
void DeleteFileChosen(bool currentFile);
void RenameFileChosen(bool currentFile);

// Characters a long (resp. 8.3) file name cannot hold become '-'; `count`
// says how many. Accented letters of long names become their plain letter.
std::string FixUpIllegalCharactersinLFN(std::string_view name, int32_t& count);
std::string FixUpIllegalCharactersinSFN(std::string_view name, int32_t& count);
// 0, or the error of deleting the file.
int32_t SafeErase(const std::string& file);
// Index (0..24) of the last built-in style whose name the current style's
// name holds; 0 when none.
int32_t FindSongStyleNum();
void MaybeShowMessageAboutWrongKey();
