// Facts about the machine and the running program that defaults and
// corrections depend on. The headless values stand until a UI reports the
// real screen and fonts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/program_language.h"

struct MachineFacts {
    int screenWidth = 1920;
    int screenHeight = 1080;
    // Index of a font face among the screen fonts, or -1 when not installed.
    // The program counts a font at index 0 as missing.
    std::function<int(std::string_view)> fontIndex = [](std::string_view) { return -1; };
    int colourCount = 1 << 24;  // colours the screen shows
};

MachineFacts& Machine();

// The interface language number (0 English, 10 Japanese, 3 and 12 Chinese,
// ...); the questions about it are in program_language.h.
extern int XLanguage;

// The program's own version.
struct ProgramVersion {
    int major, minor, build;
};
ProgramVersion JamveraVersion();

// The two optional chord-symbol fonts; their face names are ours to choose.
inline constexpr std::string_view kChordSymbolFontOne = "Jamvera Chords";
inline constexpr std::string_view kChordSymbolFontTwo = "Jamvera Jazz Chords";

// A font counts as installed at a screen-font index above 0.
bool FontInstalledAboveFirst(std::string_view face);
