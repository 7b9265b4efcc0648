/*
 * Implements the song-state helpers over the shared FileIsDirty flag, the monotonic clock's
 * resolution, the free-memory prompt and a polling wait for a window. SetFileIsDirty also calls
 * Waiting. The window wait depends on FindWindowHook, which the program must set; while it is
 * null, every look-up finds nothing.
 */
#include "core/song_state_flags.h"

#include <time.h>

#include <chrono>
#include <cstdlib>

#include "core/dialog_helpers.h"
#include "core/globals_gen.h"
#include "core/memory_blocks.h"
#include "core/message_boxes.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "platform/message_dispatch.h"

HWND (*FindWindowHook)(const std::string&, const std::string&) = nullptr;

namespace {
int32_t gLookups = 0;
}  // namespace

void DefinitelySetFileIsDirtyToTrue() {
    FileIsDirty = true;
}

void SetFileIsDirtyToTrue(uint8_t track) {
    // Only tracks 5, 6, 15 and 99 mark the song dirty; any other track leaves the flag as it was.
    if (track == 5 || track == 6 || track == 15 || track == 99) {
        DefinitelySetFileIsDirtyToTrue();
    }
}

void SetFileIsDirty(bool dirty) {
    FileIsDirty = dirty;
    Waiting("");
}

void SetFileIsDirtyToFalse() {
    SetFileIsDirty(false);
}

bool StandardMode() {
    return false;
}

bool TimerIsWorking() {
    timespec resolution{};
    if (clock_getres(CLOCK_MONOTONIC, &resolution) == 0) {
        const int64_t ns = int64_t(resolution.tv_sec) * 1000000000 + resolution.tv_nsec;
        // The resolution is rounded up to whole milliseconds, at least 1: a 1 ns resolution gives
        // 1 ms and passes, and a failed query falls through to the beep.
        const int64_t periodMs = std::max<int64_t>(1, (ns + 999999) / 1000000);
        if (periodMs <= 100) {
            return true;
        }
    }
    softbeep();
    return false;
}

void JVWDelay(uint16_t ms) {
    if (TimerIsWorking()) {
        DelayNoYield(ms);
    }
}

bool QuitIfMemoryLessThan(HWND theWin, int32_t kMin, uint64_t availableBytes) {
    if (availableBytes > 1000000) {
        return false;
    }
    // k counts kilobytes, raised to no less than 1024.
    const int32_t k = std::max<int32_t>(static_cast<int32_t>(availableBytes / 1024), 1024);
    std::string text = EnglishSR(k < kMin - 200 ? 1589 : 1590) + std::to_string(k) +
                       EnglishSR(1591) + std::to_string(kMin - k) + EnglishSR(1592) +
                       EnglishSR(1593);
    if (NV) {
        NV->gChar80.setText(text);
    }
    if (kMin < k) {
        return false;
    }
    int32_t code = 0;
    if (theWin == 0) {
        text = EnglishSR(1594) + "\n" + text;
    }
    const bool yes = PopBoolean(text, theWin != 0, code);
    // Yes, or a code of 1, exits the process at once; otherwise the caller learns that memory was
    // low.
    if (yes || code == 1) {
        std::exit(EXIT_FAILURE);
    }
    return true;
}

bool NewQuitIfMemoryAvailableLessThan(HWND theWin, int32_t kMin) {
    return QuitIfMemoryLessThan(theWin, kMin, MemAvail());
}

bool LaunchSoundRec() {
    return false;
}

HWND WaitUntilWindowFound(const std::string& className, const std::string& windowName,
                          uint32_t timeOut, bool wantWindow) {
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::milliseconds(timeOut);
    HWND found = 0;
    bool looked = false;
    gLookups = 0;
    for (int pass = 1;; ++pass) {
        ProcessMessages();
        // Messages are pumped on every pass, but the window is looked up only on every 30th pass.
        if (pass % 30 == 0) {
            found = FindWindowHook ? FindWindowHook(className, windowName) : 0;
            looked = true;
            ++gLookups;
        }
        if (Clock::now() >= limit) {
            break;
        }
        // Waiting for the window to vanish needs at least one look-up first, because found starts
        // at 0.
        if (wantWindow ? found != 0 : (looked && found == 0)) {
            break;
        }
    }
    return found;
}

int32_t WaitUntilWindowFoundLookups() {
    return gLookups;
}
