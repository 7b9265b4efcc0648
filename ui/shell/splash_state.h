// What the splash decides without a window: the safe modes, whether a splash
// is shown at all, the one start signal of the slow start-up, and the fade.
#pragma once

#include <cstdint>

// The message that starts the work after the first paint.
inline constexpr unsigned kPostPaintStartMessage = 1325;  // WM_USER + 301

// SAFERMODE.TXT in the preferences folder sets both modes; SAFEMODE.TXT alone
// sets safe mode.
void checkForSafeMode();

// NoSplashScreen.txt or NoSplashDuringIDE.txt switch the splash off, and so
// does a debugger attached to the program.
bool SplashSwitchedOff();

// Posts message 1325 to the main window the first time it is asked while the
// first paint is still pending; false when it did not post.
bool PostSplashStartSignalOnce();
// Forgets the post, for a test that starts the program again.
void ResetSplashStartSignal();

// Alpha steps per 50 ms tick for a fade of that length.
float SplashFadeAmount(int32_t fadeOutMS);
// The next alpha value: round half to even, never below 0.
uint8_t NextSplashAlpha(uint8_t alpha, float fadeAmount);
