// The 24 screen colours as the user changes them: one colour, a whole
// palette or a stored scheme installed at once, the logical palette rebuilt,
// the windows told; and the ".JVC" colour files of 24 colours.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct SaveOutcome;

constexpr int kScreenColours = 24;
constexpr int kColourSchemes = 18;  // "Current" and the 17 stored schemes
using ScreenColours = std::array<uint32_t, kScreenColours>;

// Filled by the main window at start-up: repaints what shows `slot`, or
// every window for -1. The title and instrument strips follow slots 14-17
// and 20-23 there too.
void SetColourRepaintSeam(std::function<void(int slot)> repaint);

// Asks the seam to repaint every window.
void RedrawAllColourWindows();

void InstallNewColor(int index, uint32_t oldColor, uint32_t newColor);
void InstallNewColorPalette(const uint32_t* oldColors, const uint32_t* newColors);
// Installs stored scheme `index` (0..16).
void InstallNewColorPreset(int index);
void UpdateWIndowsColorPalette();
// The 36 entries of the logical palette: the screen colours, then the 12 extra colours.
const std::array<uint32_t, 36>& LogicalPalette();

std::string ColorSchemeName(int index);
std::string ColourSlotName(int slot);
ScreenColours CurrentScreenColours();

// The colours a file holds, slot 0 first; colours past a short file's end
// are black. False when the file cannot be read.
bool ReadColourFile(const std::string& path, ScreenColours& colours);
// Writes exactly 96 bytes, never leaving a half-written file in place of an old one.
SaveOutcome WriteColourFile(const std::string& path, const ScreenColours& colours);
// The save failed before anything could be written (no folder, no permission).
bool ColourFileNotCreated(const SaveOutcome& outcome);
// The chosen name with its extension replaced by ".JVC"; empty for a name
// that is no usable file name.
std::string ColourFileName(const std::string& chosen);
// Asks for a colour file name to open or save; empty when cancelled.
std::string GetTheUserColorSelectExportNameBIG(bool isSave);
