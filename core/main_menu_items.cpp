/*
 * Forwards menu and focus requests from the logic to callbacks the UI installs. Each request is
 * dropped while its callback is null, and the installed links are copies held in this unit.
 */
#include "core/main_menu_items.h"

#include "core/code_page.h"
#include "core/dialog_helpers.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"

namespace {
MainMenuLink gMenu;
WindowFocusLink gFocus;
}  // namespace

void InstallMainMenuLink(const MainMenuLink& link) {
    gMenu = link;
}

const MainMenuLink& InstalledMainMenuLink() {
    return gMenu;
}

void MainMenuCheck(uint16_t item, bool check) {
    if (gMenu.checkItems) {
        gMenu.checkItems(item, check);
    }
}

void MainMenuEnable(int32_t item, bool enable) {
    if (gMenu.enableItems) {
        gMenu.enableItems(item, enable);
    }
}

void MainMenuCaption(int32_t item, const std::string& caption) {
    if (gMenu.setItemCaptions) {
        // The caption is single-byte text here and is converted because the UI's callback takes
        // UTF-8.
        gMenu.setItemCaptions(item, AnsiToUtf8(caption));
    }
}

bool PlayBackHappeningOrDoingJukeBoxPlay() {
    return PlayBackHappening || DoingJukeBoxPlay;
}

void InstallWindowFocusLink(const WindowFocusLink& link) {
    gFocus = link;
}

void VTSetFocus(HWND theWin) {
    if (FirstTimePaint || THACtive || !gFocus.setFocus) {
        return;
    }
    // Focusing the main window is skipped only when it already has the focus; with no
    // focusedWindow installed the focus is always set.
    if (theWin == GWindow && gFocus.focusedWindow && gFocus.focusedWindow() == GWindow) {
        return;
    }
    gFocus.setFocus(theWin);
    if (DebugVersion && DrawWindowTitleHook) {
        DrawWindowTitleHook("");
    }
}

bool ShutDownAppWithWindow(HWND h, bool doItNow) {
    if (h == 0) {
        return true;
    }
    if (doItNow) {
        // Only the low byte of the handler's answer counts, and 0 there means the close was
        // accepted.
        return (SendMessage(h, WM_CLOSE, 0, 0) & 0xFF) == 0;
    }
    PostMessage(h, WM_CLOSE, 0, 0);
    return true;
}
