// Small operations of the application for one purpose each: finding a
// demonstration song, the defaults of the render and find-file preferences,
// the embellishment preferences applied to a song, the title by which the
// sibling program finds the main window, key names, the online-audition
// switch, the wavetable synth installer, the QuickTime test before AAC
// conversion and the notice that a changed language needs a restart.
#pragma once

#include <cstdint>
#include <string>

// The first song of the folder whose file name begins with name (or, with
// anywhere, contains it), ignoring letter case; empty when none.
std::string DemoNameForSong(const std::string& folder, const std::string& name, bool anywhere);
uint8_t FnStyleBeats();
bool FnStylzDialogActive();

void RenderDialogDefaults();
void FindItDefaults();
void ChangeSongEmbellishBasedOnJVWIDefaults();
// What songs may bring in when they load, back to the preference defaults:
// the loop as set in the song, and every stored setting allowed.
void OverRideSongDefaults();

// The main window's title for the sibling program, from the program file.
std::string JVW2Window();
std::string JVW2WindowForProgram(const std::string& programFile);

std::string BestKeyName(int32_t key);
bool DoesThisURLExist(const std::string& address);
bool InstallDustwaveWaveTable();
bool LanguageHasBeenChanged(bool show);

// Whether the reported QuickTime version allows AAC conversion on a system
// of the given major version.
bool QTVersionAllowsAAC(int32_t high, int32_t middle, int32_t low, int32_t osMajorVersion);
bool QTCapableOfAACConversion(std::string& versionText, int32_t maxLength, bool& installed);
bool QTCapableOfAACConversion(std::string& versionText, int32_t maxLength);
bool QTCapableOfAACConversion(std::string& message, std::string& versionText, int32_t maxLength);
bool QTCapableOfAACConversion(bool askForLink);
