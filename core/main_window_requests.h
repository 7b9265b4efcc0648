// Requests to the main window from code that must not act on it directly:
// the numbered hooks, the reliable post and the fixed-purpose messages. They
// all travel as window messages to `GWindow`, so they work before the main
// window exists: a send then answers 0 and a post reports that it failed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_messages.h"

// The main window's handle; 0 until the shell registers its window.
extern HWND GWindow;

// Data of a hook: most hooks read it, some answer in it.
extern int32_t JVWHookData1;
// Index into FunctionOfTrack for hook 33.
extern int32_t JVWHookData3;

// Messages to the main window.
inline constexpr UINT kMeterMessage = 2031;
inline constexpr UINT kStopMessage = 2043;
inline constexpr UINT kRedrawNotationMessage = 2055;
inline constexpr UINT kScrollNotationToRowMessage = 2056;
inline constexpr UINT kNotationTrackMessage = 2058;
inline constexpr UINT kHookMessage = 2066;

// How long PostMessageForSure keeps trying a refused post.
inline constexpr uint32_t kPostForSureLimitMs = 5000;

// Sends (waiting for the hook to run) or posts hook `code` with `hookData`
// as the second message parameter; answers the send's result, or 1 for a
// post that went out and 0 for one that failed.
int64_t JVWHook(uint16_t code, bool isSend, int64_t hookData);

// Posts, retrying while the queue refuses, for up to 5000 ms. False when it
// gave up, and at once when there is no such window: a request that goes
// nowhere is reported, not taken as done.
bool PostMessageForSure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void ChangeNotationTrackTo(uint8_t track);
LRESULT JVWStop();
// Posts nothing while HoldNotationRedraws is set.
void RedrawTheNotationWindow();
// The three forms redraw alike; nothing in automation mode.
void RedrawTheSSWindow();
void RedrawTheSSWindow(bool erase);
void RedrawTheSSWindow(bool erase, bool update);
void RedrawChordSheet();
void SetMeter(int16_t percent);
// Shows the text in the main window's modeless message box (hook 44).
void ShowModalMessage(const std::string& text);

// Asks the chord sheet to redraw itself; filled by the program at start-up.
extern void (*ChordSheetRedrawHook)();
