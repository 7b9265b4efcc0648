/*
 * Keeps the main window's strip positions, heights and the chord sheet's row count in shared
 * globals, and recomputes them only when the piano strip's shown state differs from the
 * preference. The result tells the caller whether to show or hide the piano strip and whether
 * anything moved.
 */
#include "ui/shell/strip_layout.h"

#include "core/screen_layout.h"

#include "core/globals_gen.h"

int32_t xSmallNumSSRows = 0, SmallSSLineHeight = 0;
uint8_t MostRecentToolBarMode = 0, MostRecentFloatingToolBarMode = 1;

int32_t MaxNumSSRows() {
    return NumSSRows;
}

int32_t ExactRows() {
    return ForceTo16LinesPerScreen() ? JVWI->cs_DesiredNumberofSSRows : NumSSRows;
}

StripRelayout RelayoutStrips(bool pianoStripVisible, int32_t synthTop, int32_t chordSheetTop,
                             int32_t chordSheetHeight) {
    StripRelayout result;
    // The floating tool bar mode is recorded on every call.
    if (MostRecentFloatingToolBarMode != JVWI->FloatingToolbarsShowText)
        MostRecentFloatingToolBarMode = JVWI->FloatingToolbarsShowText;
    const bool pianoMatches = pianoStripVisible == bool(JVWI->ShowPianoWindow);
    // Nothing to do when both the piano state and the main tool bar mode match.
    if (pianoMatches && MostRecentToolBarMode == JVWI->MainToolbarMode)
        return result;
    // MostRecentToolBarMode is compared above but not written in this function.
    ToolH = 0;
    if (pianoMatches)
        return result;
    SynthY = synthTop;
    SynthH = OldToolBarHeight(72);
    PianoY = SynthY + SynthH;
    PianoH = OldToolBarHeight(53);
    if (JVWI->ShowPianoWindow) {
        result.piano = PianoStripChange::Show;
    } else {
        PianoH = 0;
        result.piano = PianoStripChange::Hide;
    }
    ToolY = PianoY + PianoH;
    TitleY = ToolY + ToolH;
    TitleH = OldToolBarHeight(79);
    // A font that cannot be measured leaves the rows as they were.
    if (SmallFontLineHeight > 0) {
        // Example: screen 800, chord-sheet top 200, line height 20 gives 30 - 2 = 28 rows.
        NumSSRows = (VertScreen - chordSheetTop) / SmallFontLineHeight - 2;
        xSmallNumSSRows = NumSSRows;
        SSLineHeight = SmallSSLineHeight = SmallFontLineHeight;
    }
    if (ForceTo16LinesPerScreen() && JVWI->cs_DesiredNumberofSSRows > 0) {
        SSLineHeight = chordSheetHeight / JVWI->cs_DesiredNumberofSSRows;
        NumSSRows = JVWI->cs_DesiredNumberofSSRows;
    }
    result.relaid = true;
    return result;
}
