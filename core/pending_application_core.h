// Stand-ins for the services of the application core that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window_messages.h"

// Appends a shown message to the flash-message log; no log is kept yet.
void AddToFlashMessageLogTxt(std::string_view m);

// Opens the help file at a topic. No help is shipped yet: the request is
// taken as done, so that a Help button never ends in an error message.
bool VTWinHelp(HWND wnd, const std::string& helpFile, uint32_t command, uint32_t data);

// Gives a window the keyboard focus; windows have no handles of this kind yet.
void VTSetFocus(HWND theWin);

// Opens a web address in the desktop's browser; nothing is opened yet (0).
int BrowseTo(const void* parentWindow, std::string_view address);

std::string GetAWEControlName(int index);
