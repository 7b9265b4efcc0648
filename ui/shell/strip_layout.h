// The stacked strip windows of the main window (synth strip, on-screen
// piano, old button bar, title strip) above the chord sheet, and the chord
// sheet's row counts that follow from them.
#pragma once

#include <cstdint>

#include "ui/shell/main_window_layout.h"

extern int32_t xSmallNumSSRows, SmallSSLineHeight;
// The tool bar modes the layout was last made for.
extern uint8_t MostRecentToolBarMode, MostRecentFloatingToolBarMode;
int32_t MaxNumSSRows();
// NumSSRows, or the desired rows when a fixed number per screen is forced.
int32_t ExactRows();

enum class PianoStripChange { None, Hide, Show };
struct StripRelayout {
    bool relaid = false;  // the strips moved: the tool bar change is to be announced
    PianoStripChange piano = PianoStripChange::None;
};
// Recomputes the strips when the piano strip's visibility no longer matches
// the preference. `synthTop` is where the synth strip starts; the chord
// sheet's top and height give its rows.
StripRelayout RelayoutStrips(bool pianoStripVisible, int32_t synthTop, int32_t chordSheetTop,
                             int32_t chordSheetHeight);
