/*
 * Holds the main window's layout and start-up state and works out the strip positions, the planned
 * screen height and the title. ComputeStripLayout stacks the strips so that each Y is the previous
 * Y plus its height, and every height is 0 unless the old tool bars show. With a 40-high tool
 * panel, old bars and the piano shown, SynthY is 40, PianoY 112, ToolY 165 and TitleY 165.
 */
#include "ui/shell/main_window_layout.h"

#include <algorithm>

#include "core/globals_gen.h"
#include "core/screen_layout.h"
#include "core/string_lookup.h"

int32_t SAdjust = 0, SynthY = 0, PianoY = 0, PianoH = 0, ToolY = 0, TitleY = 0;
bool gShowOldToolBars = false;
bool BandWinFormCreateIsDone = false;
bool PostedToFinalInit = false;
bool ShowingException = false;
std::string JAMVERA_STRING;

int32_t OldToolBarHeight(int32_t h) {
    return gShowOldToolBars ? h : 0;
}

void ComputeStripLayout(int32_t toolPanelHeight, int32_t smallFontLineHeight, bool showPiano) {
    SAdjust = smallFontLineHeight / 2;
    SynthY = toolPanelHeight;
    SynthH = OldToolBarHeight(72);
    PianoY = SynthY + SynthH;
    // The piano strip has no height when hidden, even with the old bars shown.
    PianoH = showPiano ? OldToolBarHeight(53) : 0;
    ToolY = PianoY + PianoH;
    ToolH = 0;
    TitleY = ToolY + ToolH;
    TitleH = OldToolBarHeight(79);
}

int32_t PlannedScreenHeight(int32_t screenHeight, int32_t taskBarHeight) {
    return std::max(300, screenHeight - taskBarHeight);
}

std::string ApplicationTitleFor(std::string_view songFileName, bool asianInterface) {
    // Asian interfaces have no room for the registered sign in their fonts.
    if (JAMVERA_STRING.empty())
        JAMVERA_STRING = SR80(340) + (asianInterface ? " - " : "\u00ae - ");
    const size_t slash = songFileName.find_last_of("/\\");
    const std::string_view name =
        slash == std::string_view::npos ? songFileName : songFileName.substr(slash + 1);
    // The cut to 255 applies to the whole title, prefix included.
    return (JAMVERA_STRING + std::string(name)).substr(0, 255);
}
