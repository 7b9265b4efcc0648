// Tips of the day: written one a line in a text file, compiled into a file
// of 256-byte records (a length byte and the text), and read by number. Tips
// that begin with "~" belong to the current version.
#pragma once

#include <cstdint>
#include <string>

extern int32_t TotalTips;
extern int32_t CurrentTipNum;
extern bool ShownFirstTip;

// The user's data folder; the compiled tips are written there.
std::string tipDirectory();
// NV.TipFileName in tipDirectory ("JVW" + language letter + ".TPB" when the
// name is not set yet).
std::string TipsBinaryPath();
// The same name with ".TIP": in tipDirectory, else in the shipped data.
std::string TipsTextPath();

// Compiles the text tips when they are newer than the binary file.
void UpdateTips();
// The next tip as stored (the first of a run is drawn at random); empty when
// there is none.
std::string GetATip();
// The tip to show: only "~" tips when the preferences ask so, without the "~".
std::string GetaTip7();
// Forgets the run's place in the tips (tests).
void ResetTipsOfTheDay();
