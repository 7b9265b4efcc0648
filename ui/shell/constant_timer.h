// The program's 10 ms timer: it sends on the window messages the engine
// queued in the simulated-post ring of Shared, does the per-tick display
// work and the hard stop, and every sixth tick the slower housekeeping.
// Started once the main window is set up, killed at shutdown.
#pragma once

#include <cstdint>

#include "platform/window_messages.h"

inline constexpr uint32_t kConstantTimerMs = 10;
inline constexpr int kSimulatedPostRingSize = 1000;

// The timer callback; only the millisecond clock is used.
void ConstantTimerProc(HWND window, UINT message, uint64_t timerId, uint32_t sysTime);

// Sends at most 1,000 queued messages, in order. Called only by the timer.
void ProcessSimulatedPostMessage();

// Starts the 10 ms timer (once); false when the platform refused it.
bool StartConstantTimer();
// Kills it; nothing when it does not run.
void KillConstantTimer();
bool ConstantTimerRuns();

// Appends an entry as the engine does: entry first, then the head. Engine
// thread (or a test standing in for it); false when the ring is full.
bool SimulatedPostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Timer state that lives for the whole run.
extern int32_t EveryTenthTimerCount;
extern int64_t LastAudioOutSamplePosition;
extern uint64_t ConstantTimerHandle;
