// The main menu's items as the logic reaches them: by command id (the
// item's tag). The UI registers its menu through MainMenuLink; until then
// every change is ignored, as for an id that no item carries.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_messages.h"

// Each operation changes every item that carries the id and answers whether
// there was one.
struct MainMenuLink {
    bool (*checkItems)(int32_t commandId, bool checked) = nullptr;
    bool (*enableItems)(int32_t commandId, bool enabled) = nullptr;
    // The caption arrives as UTF-8.
    bool (*setItemCaptions)(int32_t commandId, const std::string& caption) = nullptr;
    // The "Show help hints" item, which the main window holds by itself.
    void (*checkShowHelpHints)(bool checked) = nullptr;
};
void InstallMainMenuLink(const MainMenuLink& link);
const MainMenuLink& InstalledMainMenuLink();

void MainMenuCheck(uint16_t item, bool check);
void MainMenuEnable(int32_t item, bool enable);
// Sets the caption of every item with that id (the text is single-byte).
void MainMenuCaption(int32_t item, const std::string& caption);

bool PlayBackHappeningOrDoingJukeBoxPlay();

// Keyboard focus between the program's windows.
struct WindowFocusLink {
    // The window that has the focus now, 0 for none.
    HWND (*focusedWindow)() = nullptr;
    // Gives the window the focus; a visible, enabled form first forgets its
    // focused control so that the form itself takes the focus.
    void (*setFocus)(HWND window) = nullptr;
};
void InstallWindowFocusLink(const WindowFocusLink& link);

// Nothing before the first paint or in automation mode, nor when the main
// window already has the focus.
void VTSetFocus(HWND theWin);

// Closes a program's main window: sent (true when its handler answered 0 in
// the low byte) or posted (true). True for no window.
bool ShutDownAppWithWindow(HWND h, bool doItNow);
