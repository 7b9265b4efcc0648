// The running instance's end of the hand-off: later starts of the program
// reach the main window through it.
#pragma once

#include "platform/window_messages.h"

// Listens for later starts for the life of the program: their arguments
// reach mainWindow as WM_COPYDATA messages and the main window comes forward.
// Does nothing when the user has no private folder for the socket or another
// instance already listens.
void StartHandOffListener(HWND mainWindow);
void StopHandOffListener();
