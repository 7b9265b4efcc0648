// Where the program finds its own small files: whether a file exists in the
// program, soloists, preferences or data folder (marker files among them),
// one integer setting read from a name=value text file, and the working
// folder saved, restored and switched to the program, data or styles folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The file exists in the program folder, the soloists folder, the
// preferences folder or the data folder (a bare name, found ignoring case).
bool FileExistsinJV(std::string_view fileName);
// The same test, used for marker files.
bool FileBoolean(const std::string& fileName);
// The value of the first line "name=value" whose name equals paramName
// ignoring case (0 when the value is no number); false when the file or the
// line is missing. A relative file name is taken in the program folder.
bool FileInteger(std::string_view fileName, std::string_view paramName, int32_t& paramValue);

// One saved working folder (NV.SavedPath); a second save overwrites it.
void SaveDiskAndPath();
void RestoreSavedDiskAndPath();
void ChangeToBootPath();
void ChangeToDataPath();
void ChangeToStylesPath();
