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

std::string GetAWEControlName(int index);

// Opens a web address or HTML page with the desktop's browser; the launch
// result (above 32 on success).
int64_t BrowseTo(uint64_t parentWindow, const std::string& address);
