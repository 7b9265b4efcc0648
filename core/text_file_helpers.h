// Small readers of outside text files (a named value of a name=value file,
// the list of style numbers left out of style counts), the test for a file
// in the program's folders, the animated waiting text for operations of
// unknown length and the message channel of the ABC notation reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Larger files are not read as text files of settings.
inline constexpr uintmax_t kMaxSettingsTextFile = 1024 * 1024;

// The file exists in the program, soloists, preferences or data folder.
bool FileExistsInJVDirs(std::string_view fileName);

// The trimmed value of the first line whose name (before the first "=")
// equals paramName ignoring case. A relative file name is taken in the
// program folder. False when the file, the line or a readable value is
// missing, or the file is too large to be a settings file.
bool FileString(std::string_view fileName, std::string_view paramName, std::string& value);

// Style numbers of "StyleCountExcludeList.txt" in the data folder, one per
// line before an optional ";" comment; read once, again with forceReload.
const std::vector<int32_t>& StyleCountExcludeList(bool forceReload);

// An empty text clears the waiting display; ".", ".." and "..." advance
// the dots faster; any other text becomes the text shown before them.
void waitingDurationUnknown(std::string_view message);
// The dot counter back at the start (a program start).
void ResetWaitingDurationUnknown();

// A message of the ABC reader, shown as an important flash message.
void abcErrorCallbackJMVR(const char* message);
