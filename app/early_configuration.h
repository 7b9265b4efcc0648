// Early start-up: where the program lives, where its configuration files go,
// and the preferences, settled before any window exists.
#pragma once

#include <string>
#include <vector>

// Allocates the preferences record (zero-filled) and sets the program folder.
void SomeEarlyStuffStyleLocationINIEtc();
// Allocates the alias table and Shared, chooses the configuration folder,
// sets the preferences to their defaults and reads the preferences file.
void BandApplicationInit(const std::vector<std::string>& arguments);
// The command-line arguments as one text (an argument equal to the one
// before it is left out), cut to 255 characters.
std::string MakeNVParameterString(const std::vector<std::string>& arguments);
// Reads the configuration-location file: 1 WORKING, 2 WINDOWS, 3 NONE, or
// `current` when the file is missing or names none of them.
int ReadConfigLocationSetting(const std::string& path, int current);
