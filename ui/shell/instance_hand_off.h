// A second start of the program hands its command line to the instance that
// already runs and ends. The arguments travel over the user's private local
// socket (platform/single_instance), not as window messages any process could
// post; the running instance then delivers them to its own main window as
// WM_COPYDATA messages, one per argument, and the main window gathers them
// into the parameter string and interprets it like its own command line.
#pragma once

#include <string>
#include <vector>

#include "platform/window_messages.h"

// The answer of the main window to an accepted argument.
inline constexpr LRESULT kCopyDataAccepted = 70;
// Sent to the own main window after the last argument: wParam 23, lParam the
// address of the parameter string.
inline constexpr UINT kPlayThisSongOrStyleMessage = WM_USER + 25;
inline constexpr WPARAM kHandOffPlayRequest = 23;

// The last argument received; kept across hand-offs.
extern std::string ThePriorString;

// True when an instance of this program runs for this user and installation
// and took the arguments (or, without arguments, was asked to come forward);
// the caller then ends. Relative file names are made absolute first, since
// the running instance has a folder of its own.
bool LookForPrevWnd(const std::vector<std::string>& arguments);

// Delivers the arguments to the window, one WM_COPYDATA message each (low
// word 1, or 2 for the last; high word the position from 1); true when the
// last was accepted, false without arguments.
bool SendCopyDataToPriorInstance(HWND window, const std::vector<std::string>& arguments);

// The main window's side of WM_COPYDATA: gathers the argument into
// NV.ParameterString and, after the last, sends the play request to
// mainWindow. Answers 70 for an accepted argument, 0 otherwise.
LRESULT ReceiveCopyData(HWND mainWindow, const COPYDATASTRUCT* data);
