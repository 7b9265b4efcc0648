// The check of a typed file name and the save dialog for one kind of file,
// used by the song, style and list code when it writes files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The characters a file name may not hold, in the order they are looked
// for; the last (the blank) is refused only in style names.
inline constexpr std::string_view InvalidCharacters = "?*\\/:<>|\" ";

// True when the file-name part of `aName` is acceptable: not empty, not
// starting with '.', none of the first nine invalid characters, and no
// blank in a style (.STY) name. A refusal is flashed to the user; the
// decision is the caller's.
bool ValidFileName(const void* theWin, std::string_view aName);
// The full name chosen in the save dialog for `fileName`, offering the type
// `tempStr` (empty: "JV File") with the extension `ext` (leading dot or
// not); empty when cancelled. `key2Code` 0 after a choice, 1 after a cancel.
// A choice makes its folder the current folder.
std::string FileSaveDialogName(const void* theWindow, std::string_view fileName,
                               std::string_view ext, int32_t& key2Code, std::string_view tempStr);
