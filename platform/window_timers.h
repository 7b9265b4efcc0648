// Window timers on Qt's event loop. A timer sends WM_TIMER (wParam = its id)
// to its window's handler, or calls its callback, on the UI thread whenever the
// event loop runs, including inside ProcessMessages and modal loops. All of
// these need a QCoreApplication and must be called on the UI thread.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/window_messages.h"

// Called instead of sending WM_TIMER: window, WM_TIMER, the timer id and a
// millisecond clock that wraps at 32 bits.
using TimerProc = std::function<void(HWND, UINT, std::uint64_t, std::uint32_t)>;

// Starts (or, for the same window and id, restarts) a periodic timer that runs
// until KillTimer. With no window it needs `proc`, and a new id is made unless
// `id` names one of the window-less timers already running. Delays are kept
// within 10 ms and 2^31 - 1 ms. A window's timer needs an id other than 0.
// Answers the timer's id, 0 on failure.
std::uint64_t SetTimer(HWND window, std::uint64_t id, std::uint32_t ms, TimerProc proc = {});

// Like SetTimer, but the timer fires once and is gone; setting the same window
// and id again, before it fired, starts its delay anew.
std::uint64_t SetOneShotTimer(HWND window, std::uint64_t id, std::uint32_t ms);

// False when no such timer runs.
bool KillTimer(HWND window, std::uint64_t id);

// Kills every timer of the window (for its destruction).
void KillWindowTimers(HWND window);
