// Whether a style file exists where the program looks for styles. Style
// names come from songs and styles: they are bare names, looked up without
// regard to case inside the program folder and its STYLES folder.
#pragma once

#include <string_view>

bool FileExistsinJVOrStylesDirectory(std::string_view name);
// There, or beside the current song.
bool StyleExists(std::string_view name);
// ".STY" is added to a name without extension; false (with the message when
// asked) when the style is not in the program or STYLES folder.
bool StyleIsInJVOrStylesDirectory(std::string_view name, bool showMessage);
