// The main menu's check marks and value captions, all set from the current
// state in one place, and the closing of a connected outside program.
#pragma once

#include <string>

#include "platform/window_messages.h"

void CheckAllPlayMenuItems();
void SingleFreezeChecksOnMainMenu();
void RadioFreezes();
void HandleLockedMainMenu();

// True unless a connected program is running (or forSure) and refuses to
// close.
bool ShutDownConnectedPlugIns(bool doItNow, bool forSure);
bool ShutdownThisApplication(HWND parentWindow, const std::string& appName, bool doItNow);
