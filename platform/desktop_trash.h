// The stand-in for the recycle bin: the desktop's trash as freedesktop.org
// describes it, in the user's data folder ($XDG_DATA_HOME/Trash, else
// ~/.local/share/Trash). A file is either in the trash with its .trashinfo
// record or left where it was.
#pragma once

#include <string>

// Moves the file into the trash; false (the file untouched) when it cannot.
bool MoveToTrash(const std::string& path);
// The trash folder in use (with no trailing '/').
std::string TrashFolder();
