/*
 * Small UI helpers for older dialogs. Message pumps and delays let the window repaint during long
 * jobs, and Waiting shows a wait text through DrawWindowTitleHook with an hourglass cursor.
 * Keyboard and cursor state go through CurrentUiState. The three integer validators share Validate
 * and differ only in the message boxes they show. Note names go through StringtoNote, which
 * rewrites the text and maps it to a note number 0 to 127. GetScrollPosition applies a scroll
 * request's low-word code to a position and clamps it to the range.
 */
#include "core/dialog_helpers.h"

#include <sched.h>

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "core/string_lookup.h"
#include "core/text_helpers.h"
#include "core/winapi_wrappers.h"
#include "platform/message_dispatch.h"
#include "platform/ui_state.h"
#include "platform/user_notices.h"

namespace {

using Clock = std::chrono::steady_clock;

bool Elapsed(Clock::time_point start, uint32_t milliseconds) {
    return Clock::now() - start >= std::chrono::milliseconds(milliseconds);
}

// Strips every byte below 33 at both ends, which covers control characters as well as blanks.
std::string Trimmed(std::string_view text) {
    size_t a = 0;
    size_t b = text.size();
    while (a < b && static_cast<uint8_t>(text[a]) < 33)
        ++a;
    while (b > a && static_cast<uint8_t>(text[b - 1]) < 33)
        --b;
    return std::string(text.substr(a, b - a));
}

// The decimal conversion of the old number reader: blanks first, a sign,
// digits; it stops at the first other character (or at a digit that would
// overflow) and reports that 1-based position, 0 when it read everything.
int32_t ReadInteger(std::string_view text, int& stoppedAt) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            break;
        const int64_t next = value * 10 + (c - '0');
        // A negative number may reach one more than INT32_MAX, so "-2147483648" is read whole.
        if (next > (negative ? int64_t{INT32_MAX} + 1 : int64_t{INT32_MAX}))
            break;
        value = next;
    }
    // Example: "12a" stops at position 3 and returns 12.
    stoppedAt = i < text.size() ? static_cast<int>(i) + 1 : 0;
    return static_cast<int32_t>(negative ? -value : value);
}

// None shows no boxes. WithText puts the typed text in the out-of-range message. Short leaves it
// out.
enum class RangeMessage { None, WithText, Short };

int32_t Validate(std::string_view raw, int32_t minimum, int32_t maximum, int& code,
                 int32_t oldValue, RangeMessage messages) {
    code = 0;
    const std::string text = Trimmed(raw);
    auto show = [&](const std::string& message) {
        if (messages != RangeMessage::None)
            AppMessageBoxWX(message, SR80(1926), MB_OK);
    };
    // Allows digits, blanks and a leading minus; a plus sign gives code 1.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == ' ' || (i == 0 && c == '-'))
            continue;
        code = 1;
        show(SR80(1927));
        return oldValue;
    }
    const int32_t value = ReadInteger(text, code);
    // The range check comes before the empty check. Empty text reads as 0, so with minimum 1 it
    // gives code 2 and oldValue. With 0 in range it gives code 3 and still returns 0.
    if (value < minimum || value > maximum) {
        code = 2;
        const std::string typed = messages == RangeMessage::WithText ? " " + text + " " : "";
        show(SR80(1928) + typed + " " + SR80(1929) + " " + std::to_string(minimum) + " " +
             SR80(1930) + " " + std::to_string(maximum) + ".");
        return oldValue;
    }
    if (text.empty() || text == "-") {
        code = 3;
        show(SR80(1927));
    }
    return value;
}

// A blank second character means a natural note. Only the letter is case-folded, so the flat mark
// must be a lowercase 'b'. Unknown pairs give -1.
int Semitone(char first, char second) {
    static constexpr struct {
        char a, b;
        int semitone;
    } kNames[] = {{'C', ' ', 0},  {'C', '#', 1}, {'D', 'b', 1}, {'D', ' ', 2}, {'D', '#', 3},
                  {'E', 'b', 3},  {'E', ' ', 4}, {'F', ' ', 5}, {'F', '#', 6}, {'G', 'b', 6},
                  {'G', ' ', 7},  {'G', '#', 8}, {'A', 'b', 8}, {'A', ' ', 9}, {'A', '#', 10},
                  {'B', 'b', 10}, {'B', ' ', 11}};
    if (first >= 'a' && first <= 'z')
        first = static_cast<char>(first - 'a' + 'A');
    for (const auto& n : kNames) {
        if (n.a == first && n.b == second)
            return n.semitone;
    }
    return -1;
}

void ShowOk(const std::string& text) {
    Notices().showMessage(text, "");
}

}  // namespace

// --- Message pumps and delays ---

std::string Wtpjvw::gWaiting;
std::string Wtpjvw::gPreviousWaiting;
bool Wtpjvw::CurrentlyWaiting = false;
bool Qsdlib::CurrentlyDelaySafeYielding = false;
bool Qsdlib::ReleaseSafeYield = false;

void Wtpjvw::SafeYield() {
    ProcessMessages();
}

void Qsdlib::SafeYield() {
    ProcessMessages();
}

void YieldToSelf() {
    Qsdlib::SafeYield();
}

// Leaves out user input and socket events, so clicks and keys stay queued while painting and
// timers run; it does nothing without an application object.
void YieldToSelfPaintOnly() {
    if (QCoreApplication::instance()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
    }
}

// The do-while pumps once even for 0 ms. The release flag is cleared first, so a release set
// before this call does not end it.
void DelaySafeYield(uint32_t milliseconds) {
    Qsdlib::CurrentlyDelaySafeYielding = true;
    Qsdlib::ReleaseSafeYield = false;
    const auto start = Clock::now();
    do {
        Qsdlib::SafeYield();
    } while (!Qsdlib::ReleaseSafeYield && !Elapsed(start, milliseconds));
    Qsdlib::CurrentlyDelaySafeYielding = false;
}

void DelayNoYield(uint32_t milliseconds) {
    const auto start = Clock::now();
    while (!Elapsed(start, milliseconds)) {
    }
}

void sleepWait(int32_t, int32_t, uint32_t) {}

// sched_yield gives up the time slice on each pass, so the loop does not spin as hard as
// DelayNoYield.
void SleepAtLeastThisLong(uint32_t milliseconds, bool processMessages) {
    const auto start = Clock::now();
    while (!Elapsed(start, milliseconds)) {
        sched_yield();
        if (processMessages)
            ProcessMessages();
    }
}

// --- Wait text and cursor ---

void (*DrawWindowTitleHook)(std::string_view text) = nullptr;

void Waiting(std::string_view text, int32_t) {
    Wtpjvw::gPreviousWaiting = Wtpjvw::gWaiting;
    Wtpjvw::gWaiting = std::string(text.substr(0, 255));
    if (!text.empty()) {
        xHourglassCursor();
        // Cleared while the hook draws, so a waiting title painter is not held back; it is set
        // again once the wait text is up.
        Wtpjvw::CurrentlyWaiting = false;
        const std::string title = (Wtpjvw::gWaiting + SR80(2842)).substr(0, 255);
        if (DrawWindowTitleHook)
            DrawWindowTitleHook(title);
        Wtpjvw::CurrentlyWaiting = true;
        return;
    }
    Wtpjvw::CurrentlyWaiting = false;
    if (DrawWindowTitleHook)
        DrawWindowTitleHook("");
    xNormalCursor();
}

void WaitingPrevious() {
    // Copied first because Waiting overwrites gPreviousWaiting before it reads its text; as a
    // result the current and previous wait texts swap.
    Waiting(std::string(Wtpjvw::gPreviousWaiting), 0);
}

void xHourglassCursor() {
    CurrentUiState().setCursor(kCursorWait);
}

void xNormalCursor() {
    CurrentUiState().setCursor(kCursorArrow);
}

void Qsdlib::ChangeCursor(int32_t cursorId) {
    CurrentUiState().setCursor(cursorId);
}

void CursorOn() {}
void CUrsorOff() {}
void MoveCursor(int, int) {}
void FastWrite(std::string_view, int, int, bool) {}
void ClearKb() {}

// --- Keyboard state ---

bool KeyHeld(int32_t virtualKey) {
    return CurrentUiState().keyDown(virtualKey);
}
bool Shifted() {
    return KeyHeld(VK_SHIFT);
}
bool ShiftHeld() {
    return KeyHeld(VK_SHIFT);
}
bool ControlDown() {
    return KeyHeld(VK_CONTROL);
}
bool CtrlHeld() {
    return KeyHeld(VK_CONTROL);
}
bool AltDown() {
    return KeyHeld(VK_MENU);
}
bool EscKeyPressed() {
    return KeyHeld(VK_ESCAPE);
}
bool ShiftOrCtrlOrAltIsDown() {
    return Shifted() || ControlDown() || AltDown();
}

// --- Validation ---

int32_t ValidateNumericStringNoMessage(std::string_view text, int32_t minimum, int32_t maximum,
                                       int& code, int32_t oldValue) {
    return Validate(text, minimum, maximum, code, oldValue, RangeMessage::None);
}

int32_t Qsdlib::DValidateNumeric(std::string_view text, int32_t minimum, int32_t maximum, int& code,
                                 int32_t oldValue) {
    return Validate(text, minimum, maximum, code, oldValue, RangeMessage::WithText);
}

int32_t ValidateNumeric(std::string_view text, int32_t minimum, int32_t maximum, int& code,
                        int32_t oldValue) {
    return Validate(text, minimum, maximum, code, oldValue, RangeMessage::Short);
}

double DValidateNumericReal(std::string_view raw, double minimum, double maximum, int& code,
                            double oldValue) {
    code = 0;
    const std::string text = Trimmed(raw);
    // A dot or minus may appear anywhere. Empty text fails to convert and leaves 0.
    if (text.find_first_not_of("0123456789.-") != std::string::npos) {
        code = 1;
        ShowOk(SR80(1927));
        return oldValue;
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < minimum || value > maximum) {
        code = 2;
        // Bounds are shown rounded to whole numbers and cut to 6 characters: a maximum of 127.6
        // shows as 128.
        auto whole = [](double v) {
            return std::to_string(static_cast<int64_t>(std::nearbyint(v))).substr(0, 6);
        };
        ShowOk(SR80(1928) + " " + SR80(1929) + " " + whole(minimum) + " " + SR80(1930) + " " +
               whole(maximum) + ".");
        return oldValue;
    }
    return value;
}

int Qsdlib::StringtoNote(std::string& noteText, int capacity) {
    std::string text;
    for (char c : noteText) {
        if (c != ' ')
            text.push_back(c);
    }
    // Removes blanks and puts one after the letter unless a sharp or flat follows: "c5" becomes "c
    // 5", which gives 0 + 12 × 5 = 60.
    if (text.size() < 2 || (text[1] != '#' && text[1] != 'b')) {
        text.insert(std::min<size_t>(1, text.size()), " ");
    }
    const int semitone = text.size() >= 2 ? Semitone(text[0], text[1]) : -1;
    if (semitone < 0) {
        noteText = text.substr(0, std::max(capacity, 0));
        return -1;
    }
    // The octave is one digit, or two when the second is 0 or 1: "C#10" gives 1 + 120 = 121. In "C
    // 5*", the '*' makes the note invalid.
    const bool valid = text.size() >= 3 && text[2] >= '0' && text[2] <= '9' &&
                       (text.size() < 4 || text[3] == '0' || text[3] == '1');
    int octave = 0;
    if (valid)
        octave = text.size() >= 4 ? (text[2] - '0') * 10 + (text[3] - '0') : text[2] - '0';
    // Drops only the fifth character of a longer text.
    if (text.size() > 4)
        text.erase(4, 1);
    noteText = text.substr(0, std::max(capacity, 0));
    if (!valid)
        return -1;
    const int note = semitone + 12 * octave;
    // "G 10" is 127; "G#10" would be 128 and gives -1.
    return note > 127 ? -1 : note;
}

int ValidateNote(std::string_view controlText, int& code, int oldValue, std::string& noteText,
                 int capacity) {
    code = 0;
    std::string text(controlText.substr(0, 10));
    std::string upper = Trimmed(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    // The upper-cased copy is only compared; the text passed on keeps its case.
    if (upper == "C 5*")
        text = "C 5";
    const int note = Qsdlib::StringtoNote(text, 10);
    if (note < 0) {
        code = 1;
        ShowOk(SR80(1931));
        return oldValue;
    }
    noteText = text.substr(0, std::max(capacity, 0));
    return note;
}

void GetScrollPosition(uint32_t wParam, int32_t rangeMin, int32_t rangeMax, int32_t& position,
                       int32_t lineStep, int32_t pageStep) {
    enum {
        LineUp = 0,
        LineDown = 1,
        PageUp = 2,
        PageDown = 3,
        ThumbPosition = 4,
        ThumbTrack = 5,
        EndScroll = 8
    };
    // The low word selects the action; for the thumb cases the high word is the new position.
    switch (wParam & 0xFFFF) {
        case LineUp:
            position -= lineStep;
            break;
        case LineDown:
            position += lineStep;
            break;
        case PageUp:
            position -= pageStep;
            break;
        case PageDown:
            position += pageStep;
            break;
        case ThumbPosition:
        case ThumbTrack:
            position = static_cast<uint16_t>(wParam >> 16);
            break;
        case EndScroll:
            // End of scrolling leaves the position as it is, without clamping.
            return;
        default:
            break;
    }
    // The upper bound is raised to rangeMin when the range is inverted, because std::clamp
    // requires lo ≤ hi.
    position = std::clamp(position, rangeMin, std::max(rangeMin, rangeMax));
}
