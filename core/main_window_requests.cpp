/*
 * Delivers requests to the main window as window messages to GWindow. Hooks share one message
 * number and carry their code in the first parameter; the redraw, stop, track and meter helpers
 * use fixed messages. The chord-sheet redraw calls a function pointer instead, skipped in
 * automation mode.
 */
#include "core/main_window_requests.h"

#include <chrono>
#include <thread>

#include "core/globals_gen.h"
#include "platform/message_dispatch.h"

HWND GWindow = 0;
int32_t JVWHookData1 = 0;
int32_t JVWHookData3 = 0;
void (*ChordSheetRedrawHook)() = nullptr;

namespace {
constexpr uint16_t kShowModalStringHook = 44;
}  // namespace

int64_t JVWHook(uint16_t code, bool isSend, int64_t hookData) {
    if (isSend) {
        return SendMessage(GWindow, kHookMessage, code, hookData);
    }
    // A post goes through the retry loop, so a briefly full queue does not lose the hook.
    return PostMessageForSure(GWindow, kHookMessage, code, hookData) ? 1 : 0;
}

bool PostMessageForSure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::milliseconds(kPostForSureLimitMs);
    // The window is checked each round, so one that closes during the retries ends the loop with
    // false.
    while (IsWindow(window)) {
        if (PostMessage(window, message, wParam, lParam)) {
            return true;
        }
        if (Clock::now() >= limit) {
            return false;
        }
        // The queue is full: give the thread that empties it a moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void ChangeNotationTrackTo(uint8_t track) {
    PostMessage(GWindow, kNotationTrackMessage, track, 0);
}

LRESULT JVWStop() {
    return SendMessage(GWindow, kStopMessage, 0, 0);
}

void RedrawTheNotationWindow() {
    if (!HoldNotationRedraws) {
        PostMessage(GWindow, kRedrawNotationMessage, 0, 0);
    }
}

void RedrawTheSSWindow() {
    if (!THACtive && ChordSheetRedrawHook) {
        ChordSheetRedrawHook();
    }
}

void RedrawTheSSWindow(bool) {
    RedrawTheSSWindow();
}

void RedrawTheSSWindow(bool, bool) {
    RedrawTheSSWindow();
}

void RedrawChordSheet() {
    RedrawTheSSWindow();
    RedrawTheNotationWindow();
}

void SetMeter(int16_t percent) {
    SendMessage(GWindow, kMeterMessage, static_cast<WPARAM>(percent), 0);
}

void ShowModalMessage(const std::string& text) {
    if (NV2) {
        // The text is stored before the hook is posted so the main window finds it when hook 44
        // runs; without NV2 the hook still goes out.
        NV2->ShowModalString = text;
    }
    JVWHook(kShowModalStringHook, false, 0);
}
