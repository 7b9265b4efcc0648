// The main window's layout and title, kept apart from its widgets so that
// they are worked out (and tested) without a window: the stacked strip
// windows under the tool panel, the screen size the program plans for, and
// the application title that names the current song.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The stacked strips (SynthH, ToolH and TitleH are the screen layout's).
extern int32_t SAdjust, SynthY, PianoY, PianoH, ToolY, TitleY;
// The marker file "ShowOldToolbars.txt" was found: the old button bars show.
extern bool gShowOldToolBars;
// The main window's creation ran to its end.
extern bool BandWinFormCreateIsDone;
// WM_USER+300 was posted once, after the first activation.
extern bool PostedToFinalInit;
// An exception report is being shown; a second one is not reported.
extern bool ShowingException;
// The title prefix, built the first time the title is set.
extern std::string JAMVERA_STRING;

// h while the old button bars are shown, else 0.
int32_t OldToolBarHeight(int32_t h);
// Stacks the strips from the tool panel's height down.
void ComputeStripLayout(int32_t toolPanelHeight, int32_t smallFontLineHeight, bool showPiano);
// The usable screen height the program plans for: never under 300.
int32_t PlannedScreenHeight(int32_t screenHeight, int32_t taskBarHeight);

// The application title for the current song: the program's name, then the
// song's file name without its folder, cut to 255 characters.
std::string ApplicationTitleFor(std::string_view songFileName, bool asianInterface);
