// Returning the preferences to their factory values, and the two notices
// about MIDI drivers.
#pragma once

#include <cstdint>
#include <string>

// The file the preferences were saved to before the last factory reset.
extern std::string gFactoryBackupName;

// The reset for a choice already made: 1 most (keeps the MIDI drivers, the
// synth and the custom tool bar), 2 all; 0 does nothing. With
// sourceIsOpenPreferences it is the first half of opening a saved
// preferences file (read from OpenPreferencesName).
void GoFactorySettingsChoice(int32_t choice, bool sourceIsOpenPreferences);
// Saves the preferences into a new backup file named in gFactoryBackupName;
// false (and the name empty) when none could be written.
bool CopyIntrfaceJVWFile();

void WelcomeToJamvera();
void WelcomeToJamveraNoDriversFound();
