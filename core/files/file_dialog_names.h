// The program's wrapper of the standard open and save dialogs and the rules
// it applies to song and style file names: an upper-case extension, style
// names of at most 8 characters without blanks, songs looked for under the
// other song extensions, and an unnamed song offered under its title.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// When not 0, the 1-based filter the next dialog selects (callers clear it).
extern uint8_t gSetFilterIndex;
// After a confirmed choice: the filter that was selected; 0 otherwise.
extern uint8_t ggetFilterIndex;

// True when the user confirmed a name that was accepted; it is then in
// `fileName`. Style names are checked (the dialog comes back after a
// refusal); in open mode a song missing under its extension is looked for
// under the others, and a name found under none brings the dialog back.
bool xFileOpenOrSaveDialogNEW(const void* owner, std::string_view defaultExtension,
                              std::string_view filter, std::string& fileName, bool save);
// The same with a zero-terminated name buffer of 256 bytes (at most 255
// characters come back); false at once without a buffer.
bool xFileOpenOrSaveDialog(const void* owner, const char* defaultExtension, const char* filter,
                           char* fileName, bool save);
// The folder chosen in the folder dialog; empty when cancelled.
std::string LFNGetFolderName(const void* owner);
// The song under the first of .SGU, .MGU, .SG1, .MG1, .SG4, .MG4 that exists
// when the name itself does not; names are matched ignoring case.
std::string FixedFileName(std::string_view name);
// True when the name is refused as a style name (after telling the user).
bool StyleNameIsBiggerThan8(std::string_view fileName, bool styleFlag, bool saveFlag);
bool ValidStyleName(std::string_view name);
// The name to offer when saving: the cleaned song title for a MIDI file or
// for a song still called "NONAME"; else the long name.
std::string FixUpNoNameSong(std::string_view longName, std::string_view extension);
