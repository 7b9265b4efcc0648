/*
 * Answers the window questions of the facade class Tjvx by calling through the function pointers
 * of one installed FacadeWindowLink. Every call goes through Ask, Run or Show, so a pointer that
 * was never set gives 0, false or nothing. A layout word kept here (its high byte) decides how the
 * lower area is split, and the lower area is described by a bit set of dedicated windows.
 * switchDedicatedWindow closes and opens windows by comparing two such bit sets, then calls
 * adjustWindowSizes, which saves the form's geometry and has each window re-fit in a fixed order.
 */
#include "song/facade_windows.h"

#include <optional>

#include "core/code_page_tool.h"
#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "core/main_window_requests.h"
#include "song/tracks/facade_tracks.h"

namespace {

// Replaced in whole by InstallFacadeWindowLink; until then every pointer is null.
FacadeWindowLink gLink;
// Starts at 256, the same value switchDedicatedWindow stores when the requested layout byte is 0.
uint32_t CURRENT_WINDOW_LAYOUT = 256;

constexpr int32_t kMinLowerWidth = 200;
constexpr int32_t kMinLowerHeight = 60;

// With these helpers, a link pointer that was never installed answers 0 or false, or becomes a
// call that does nothing.
int32_t Ask(int32_t (*f)()) {
    return f ? f() : 0;
}

bool Ask(bool (*f)()) {
    return f && f();
}

void Run(void (*f)()) {
    if (f) {
        f();
    }
}

void Show(void (*f)(bool), bool on) {
    if (f) {
        f(on);
    }
}

}  // namespace

void InstallFacadeWindowLink(const FacadeWindowLink& link) {
    gLink = link;
}

// Gives 0 when the width is unchanged or there is no old width, which also avoids dividing by
// zero. Both branches equal (ratio - 1) * 100. For example, 800 to 1000 gives a ratio of 1.25 and
// +25, and 1000 to 800 gives 0.8 and -20.
double NotationConformZoomPercent(int32_t oldWidth, int32_t newWidth) {
    if (oldWidth == 0 || newWidth == oldWidth) {
        return 0;
    }
    const double ratio = double(newWidth) / double(oldWidth);
    return newWidth > oldWidth ? (ratio - 1) * 100 : -(1 - ratio) * 100;
}

uint32_t Tjvx::currentWindowLayout() {
    return CURRENT_WINDOW_LAYOUT;
}

void Tjvx::currentWindowLayout(uint32_t newLayout) {
    CURRENT_WINDOW_LAYOUT = newLayout;
}

// The upper group always answers 1, and any group other than upper or lower answers 0. For the
// lower group, one bit is ORed in for each window the link reports as showing, so several bits can
// be set at once.
uint32_t Tjvx::currentDedicatedWindow(uint32_t winGroupSegment) {
    if (winGroupSegment == kGroupUpper) {
        return 1;
    }
    if (winGroupSegment != kGroupLower) {
        return 0;
    }
    uint32_t showing = 0;
    if (Ask(gLink.chordSheetVisible)) {
        showing |= kChordSheet;
    }
    if (Ask(gLink.audioEditorEmbedded)) {
        showing |= kAudioEditor;
    }
    if (Ask(gLink.pianoRollEmbedded)) {
        showing |= kPianoRoll;
    }
    if (Ask(gLink.notationOpenWithoutTitleBar)) {
        showing |= kNotation;
    }
    return showing;
}

void Tjvx::redrawDedicatedWindow(bool includeFloatingWindows) {
    const uint32_t showing = currentDedicatedWindow(kGroupLower);
    if (showing & kChordSheet) {
        RedrawTheSSWindow(true);
    }
    if ((showing & kAudioEditor) && gLink.redrawAudioEditor) {
        gLink.redrawAudioEditor();
    }
    // The piano roll is redrawn when it is embedded, or when floating windows are included. The
    // argument is true exactly when it is not embedded.
    if (gLink.redrawPianoRoll && ((showing & kPianoRoll) || includeFloatingWindows)) {
        gLink.redrawPianoRoll(!(showing & kPianoRoll));
    }
    if (showing & kNotation) {
        RedrawTheNotationWindow();
    }
}

void Tjvx::switchDedicatedWindow(uint32_t newWindows) {
    // The high byte chooses the layout and the low byte the wanted windows. For example, 0x0203
    // gives layout 0x0200 and windows 0x03.
    const uint32_t layout = newWindows & 0xFF00;
    currentWindowLayout(layout == 0 ? 256 : layout);
    const uint32_t old = currentDedicatedWindow(kGroupLower);
    uint32_t want = newWindows & 0xFF;
    if (want == old) {
        want = kChordSheet;  // asking again for what shows goes back to the chord sheet
    }
    // Only the bits that differ change, so a window in both sets stays as it is. Closing runs
    // before opening.
    const uint32_t close = old & ~want;
    const uint32_t open = want & ~old;
    if (close != 0 || open != 0) {
        const auto apply = [](uint32_t bits, bool on) {
            if (bits & kChordSheet) {
                Show(gLink.showChordSheet, on);
            }
            if (bits & kAudioEditor) {
                Show(gLink.openAudioEditor, on);
            }
            if (bits & kPianoRoll) {
                Show(gLink.openPianoRoll, on);
            }
            if (bits & kNotation) {
                // The notation window can only be toggled, so it is flipped once whether it is
                // being closed or opened; its bit cannot be in both sets.
                Run(gLink.toggleNotationWindow);
            }
        };
        apply(close, false);
        apply(open, true);
    }
    // Sizes are re-fitted even when no window opened or closed, so a change of layout alone still
    // takes effect.
    adjustWindowSizes(true);
}

// Gives the window's group bit ORed with the layout bits, or 0 when the window has no place in the
// current layout. In the split layout only the chord sheet and the audio editor have lower places:
// the chord sheet takes the top half and the audio editor the bottom half.
uint32_t Tjvx::getWinGroupFlags(uint32_t winID) {
    const uint32_t layout = CURRENT_WINDOW_LAYOUT;
    if (layout & kLayoutOneLowerArea) {
        if (winID == 1) {
            return layout | kGroupUpper;
        }
        if (winID == kChordSheet || winID == kNotation || winID == kAudioEditor ||
            winID == kPianoRoll) {
            return layout | kGroupLower;
        }
        return 0;
    }
    if (layout & kLayoutSplitLowerArea) {
        switch (winID) {
            case 1:
                return layout | kGroupUpper;
            case kChordSheet:
                return layout | kGroupLower;
            case kAudioEditor:
                return layout | kGroupLowerHalf;
            default:
                return 0;
        }
    }
    return 0;
}

// The upper area is the tool panel's height from the top, and the lower area is the rest of the
// client height. Screen coordinates add the form's left and top. For example, a panel of 120 and a
// client height of 700 give the lower area y 120 and h 580.
void Tjvx::getJVWindowCoords(int32_t& x, int32_t& y, int32_t& w, int32_t& h, bool lowerHalf,
                             bool relativeToScreen, bool) {
    const int32_t panel = Ask(gLink.toolPanelHeight);
    x = 0;
    w = applicationWidth();
    if (lowerHalf) {
        y = panel;
        h = applicationHeight() - y;
    } else {
        y = 0;
        h = panel;
    }
    if (relativeToScreen) {
        x += applicationLeft();
        y += applicationTop();
    }
}

// The split layout halves the lower area. For example, lower y 120 and h 580 give the chord sheet
// y 120, h 290 and the audio editor y 410, h 290. With neither layout bit set, the outputs are not
// written.
void Tjvx::getJVWindowCoords(int32_t& x, int32_t& y, int32_t& w, int32_t& h, uint32_t groupFlags,
                             bool relativeToScreen, bool fromClientTopLeft) {
    const uint32_t layout = CURRENT_WINDOW_LAYOUT;
    const bool upper = (groupFlags & kGroupUpper) != 0;
    if (layout & kLayoutOneLowerArea) {
        getJVWindowCoords(x, y, w, h, !upper, relativeToScreen, fromClientTopLeft);
    } else if (layout & kLayoutSplitLowerArea) {
        getJVWindowCoords(x, y, w, h, !upper, relativeToScreen, fromClientTopLeft);
        if (upper) {
            return;
        }
        if (groupFlags & kGroupLower) {
            h = h / 2;
        } else if (groupFlags & kGroupLowerHalf) {
            y += h / 2;
            h = h / 2;
        }
    }
}

void Tjvx::getJVMinDimensionsLowerHalf(int32_t& w, int32_t& h) {
    w = kMinLowerWidth;
    h = kMinLowerHeight;
}

void Tjvx::getJVMinDimensions(int32_t& w, int32_t& h) {
    getJVMinDimensionsLowerHalf(w, h);
    // The full minimum adds the tool panel's height to the lower area's 200 by 60.
    h += Ask(gLink.toolPanelHeight);
}

void Tjvx::redrawWindows() {
    RedrawTheSSWindow(true);
    RedrawTheNotationWindow();
}

// Returns false and touches nothing during the first paint or while shutting down. Otherwise the
// geometry is saved first, then the tool panel, notation, piano roll, chord sheet and audio editor
// re-fit in that order.
bool Tjvx::adjustWindowSizes(bool forceRearrange) {
    if (FirstTimePaint || Ask(gLink.shuttingDown)) {
        return false;
    }
    saveWindowDimensions();
    // While playback is drawing its bar cursor, the cursor is reset and the sheet redrawn before
    // anything re-fits.
    if (PlayBackHappening && PlayBackBarDrawingDesired) {
        Run(gLink.resetPlaybackBarCursor);
        RedrawTheSSWindow(true, true);
    }
    if (gLink.toolPanelConformResize) {
        gLink.toolPanelConformResize(forceRearrange);
    }
    notationConformResize();
    pianorollConformResize();
    Run(gLink.chordSheetConformResize);
    Run(gLink.audioEditorConformResize);
    return true;
}

void Tjvx::notationConformResize() {
    if (Ask(gLink.notationOpenWithoutTitleBar)) {
        Run(gLink.notationConformResize);
    }
}

void Tjvx::pianorollConformResize() {
    Run(gLink.pianorollConformResize);
}

// Nothing is saved until there is a window, the preferences record and a width source. In the
// drag-and-drop plug-in mode the geometry goes to the separate DragDrop fields, and the maximised
// state is not saved.
void Tjvx::saveWindowDimensions() {
    if (FirstTimePaint || Ask(gLink.shuttingDown) || GWindow == 0 || !JVWI ||
        !gLink.formClientWidth) {
        return;
    }
    TJVWI& p = *JVWI;
    if (p.DragDrop_PlugInModeIsActive) {
        p.DragDrop_BandWindowXPosition = applicationLeft();
        p.DragDrop_BandWindowYPosition = applicationTop();
        p.DragDrop_SavedWindowWidth = applicationWidth();
        p.DragDrop_SavedWindowHeight = applicationHeight();
        return;
    }
    p.BandWindowXPosition = applicationLeft();
    p.BandWindowYPosition = applicationTop();
    p.SavedWindowWidth = applicationWidth();
    p.SavedWindowHeight = applicationHeight();
    p.SaveWindowMaximized = Ask(gLink.formMaximized);
}

int32_t Tjvx::applicationLeft() {
    return Ask(gLink.formLeft);
}

int32_t Tjvx::applicationTop() {
    return Ask(gLink.formTop);
}

int32_t Tjvx::applicationWidth() {
    return Ask(gLink.formClientWidth);
}

int32_t Tjvx::applicationHeight() {
    return Ask(gLink.formClientHeight);
}

int32_t Tjvx::applicationRight() {
    return applicationLeft() + applicationWidth();
}

int32_t Tjvx::applicationBottom() {
    return applicationTop() + applicationHeight();
}

bool Tjvx::ScrapIsDisplayed() {
    return Scrap.Displayed;
}

// The part getLine returns, cut at '.' within maxChars, always comes back. The rest is added on a
// new line only when comprehensive hints are on. Japanese text gets its rest unchanged and is
// returned without wrapping. Other text can have its line breaks turned into spaces, and the whole
// result is then word-wrapped to maxChars.
std::string Tjvx::FormatHint(std::string_view str, bool removeAdditionalLineBreaks,
                             int32_t maxChars) {
    TMEStringTool tool;
    std::optional<std::string_view> rest;
    std::string result = tool.getLine(str, rest, '.', maxChars);
    if (!JVWI || !JVWI->ShowComprehensiveHints) {
        return result;
    }
    if (Japanese()) {
        if (rest) {
            result += "\r\n" + std::string(*rest);
        }
        return result;
    }
    if (rest && !rest->empty()) {
        std::string more(*rest);
        if (removeAdditionalLineBreaks) {
            std::string flat;
            for (size_t i = 0; i < more.size(); ++i) {
                // A CRLF pair becomes a single space, so "a\r\nb\nc" becomes "a b c".
                if (more[i] == '\r' && i + 1 < more.size() && more[i + 1] == '\n') {
                    ++i;
                }
                flat += (more[i] == '\r' || more[i] == '\n') ? ' ' : more[i];
            }
            more = flat;
        }
        result += "\r\n" + more;
    }
    return tool.wordWrapStringChars(result, maxChars);
}
