// The main window's one-shot timers 853 to 871: other parts of the program
// start them on GWindow to run a piece of work a little later. Each stops
// itself when it fires, except 853, which repeats while fake-book pages wait.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/window_messages.h"

inline constexpr uint64_t kFirstWindowTimer = 853;
inline constexpr uint64_t kLastWindowTimer = 871;

// The work of timer `id` of `window`; other ids do nothing.
void RunWindowTimer(HWND window, uint64_t id);

// The browsers' and the style picker's work two seconds after they show;
// each is set only while its dialog is active.
struct AfterShowLink {
    std::function<void()> stylePicker;
    std::function<void()> titlesBrowser;
    std::function<void()> songBrowser;
};
extern AfterShowLink gAfterShow;
