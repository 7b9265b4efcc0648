// Early start-up: where the program lives, where its configuration files go,
// and the preferences, settled before any window exists.
#pragma once

#include <string>
#include <vector>

// Set by the marker file "ZQ.YES" in the program folder (the string
// look-up's developer switches come from "ASTERIX.YES" and "DIALOGS.YES").
extern bool JVVersion8;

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

// The database files for the program language: a file with the language's
// letter when it exists (not for the soloists), else the English one.
struct DefaultDatabases {
    std::string harmony, soloist, divareza, guitarist;
};
DefaultDatabases ChooseDefaultDatabases(const std::string& dataFolderSlash,
                                        const std::string& languageLetter);
// The help file: the first of the language's and the English help files that
// exists in the documentation folder, else the English one without a test.
std::string ChooseHelpFile(const std::string& programFolderSlash,
                           const std::string& languageLetter);
// The stem of the old help-file names.
std::string JVWorJVY();
