// Where the program reads and writes its files. On Linux the user's data
// folder plays the role of the program folder: everything the program writes
// goes below it. Every folder is returned with a trailing '/'.
#pragma once

#include <string>

// The writable root: $JAMVERA_HOME when set, else $XDG_DATA_HOME/jamvera,
// else ~/.local/share/jamvera.
std::string JVWBootPathSlash();
// The data folder below the root; the root itself when it does not exist.
std::string DataPathSlash();
// The preferences folder below the root; the root itself when it does not exist.
std::string PreferencesPathSlash();
// The folder of the data files the program ships (styles, tables):
// $JAMVERA_DATA_DIR when set, else the build tree's data folder beside the
// program's folder, else /usr/share/jamvera.
std::string ShippedDataPathSlash();
