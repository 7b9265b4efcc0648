// Small operations on the shared song state: the unsaved-changes flag, two
// constant answers, the millisecond delay on the multimedia clock, the
// start-up memory check, and waiting for a top-level window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_messages.h"

// The tracks whose edits are saved with the song: melody, soloist, lyrics,
// and 99 for the song as a whole.
void DefinitelySetFileIsDirtyToTrue();
void SetFileIsDirtyToTrue(uint8_t track);
// Also ends a please-wait state, which redraws the title.
void SetFileIsDirty(bool dirty);
void SetFileIsDirtyToFalse();

bool StandardMode();

// The millisecond clock works with a period of 1 to 100 ms; otherwise a soft
// beep and false.
bool TimerIsWorking();
// Waits without handling messages; returns at once without a working clock.
void JVWDelay(uint16_t ms);

// The start-up memory check: true when memory was too low. Asks whether to
// quit only when kMin reaches the kilobytes free; Yes or Cancel ends the
// program.
bool NewQuitIfMemoryAvailableLessThan(HWND theWin, int32_t kMin);
// The check on a given number of free bytes (the program passes MemAvail).
bool QuitIfMemoryLessThan(HWND theWin, int32_t kMin, uint64_t availableBytes);

// Starts the old volume control in recording mode; there is no such program
// on this system, so false.
bool LaunchSoundRec();

// Pumps messages until a top-level window with that class and title exists
// (wantWindow) or no longer exists, or timeOut ms passed. The window found
// by the last look-up, or 0.
HWND WaitUntilWindowFound(const std::string& className, const std::string& windowName,
                          uint32_t timeOut, bool wantWindow);
// Looks a top-level window up by class and title; filled by the program.
extern HWND (*FindWindowHook)(const std::string& className, const std::string& windowName);
// How many look-ups the last WaitUntilWindowFound made.
int32_t WaitUntilWindowFoundLookups();
