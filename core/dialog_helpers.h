// Keeping the window alive during long jobs (message pumps and delays), the
// "please wait" title, the cursor and keyboard state, and the validation of
// numbers and note names typed into the older dialogs, with their messages.
// The forms that find controls by their id come with the UI toolkit and read
// the control's text into the text forms here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// --- Message pumps and delays ---
namespace Wtpjvw {
extern std::string gWaiting;
extern std::string gPreviousWaiting;
// True while a wait text stands in the title; the title painter then waits.
extern bool CurrentlyWaiting;
void SafeYield();
}  // namespace Wtpjvw

namespace Qsdlib {
extern bool CurrentlyDelaySafeYielding;
// Set by other code to end a running `DelaySafeYield` early.
extern bool ReleaseSafeYield;
void SafeYield();
// The note number 0 to 127 of a note text ("C 5" is 60), or -1; the text is
// rewritten in place ("c5" becomes "c 5"), cut to `capacity`.
int StringtoNote(std::string& noteText, int capacity);
// Integer validation with messages (typed text shown for out of range).
int32_t DValidateNumeric(std::string_view text, int32_t minimum, int32_t maximum, int& code,
                         int32_t oldValue);
}  // namespace Qsdlib

void YieldToSelf();
void YieldToSelfPaintOnly();
// Pumps messages at least once and until the time passed or
// `ReleaseSafeYield` was set.
void DelaySafeYield(uint32_t milliseconds);
// Waits without handling messages (spins).
void DelayNoYield(uint32_t milliseconds);
void sleepWait(int32_t debugNumber, int32_t step, uint32_t milliseconds);
// Waits at least that long, giving up the time slice (and handling messages
// when asked).
void SleepAtLeastThisLong(uint32_t milliseconds, bool processMessages);

// --- Wait text and cursor ---
// Draws the main window's title; set by the core's title painter. The
// wait text is drawn through it.
extern void (*DrawWindowTitleHook)(std::string_view text);
void Waiting(std::string_view text, int32_t debugNumber = 0);
void WaitingPrevious();
void xHourglassCursor();
void xNormalCursor();
namespace Qsdlib {
void ChangeCursor(int32_t cursorId);
}  // namespace Qsdlib
void CursorOn();
void CUrsorOff();
void MoveCursor(int x, int y);
void FastWrite(std::string_view text, int foreground, int background, bool cursor);
void ClearKb();

// --- Keyboard state ---
bool Shifted();
bool ShiftHeld();
bool ControlDown();
bool CtrlHeld();
bool AltDown();
bool EscKeyPressed();
bool ShiftOrCtrlOrAltIsDown();
bool KeyHeld(int32_t virtualKey);

// --- Validation (code: 0 valid, 1 bad character, 2 out of range, 3 empty
// text or lone minus; other values: where the number conversion stopped) ---
int32_t ValidateNumericStringNoMessage(std::string_view text, int32_t minimum, int32_t maximum,
                                       int& code, int32_t oldValue);
// As `Qsdlib::DValidateNumeric` with the shorter out-of-range message.
int32_t ValidateNumeric(std::string_view text, int32_t minimum, int32_t maximum, int& code,
                        int32_t oldValue);
double DValidateNumericReal(std::string_view text, double minimum, double maximum, int& code,
                            double oldValue);
// Note text of a control (cut to 10 characters); "C 5*" counts as "C 5".
int ValidateNote(std::string_view controlText, int& code, int oldValue, std::string& noteText,
                 int capacity);

// Applies a scroll message (its first parameter) to a position within the
// scroll bar's range.
void GetScrollPosition(uint32_t wParam, int32_t rangeMin, int32_t rangeMax, int32_t& position,
                       int32_t lineStep, int32_t pageStep);
