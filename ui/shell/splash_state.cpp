/*
 * Startup helpers for the splash screen: setting the safe-mode flags from marker files in the
 * preferences folder, deciding whether the splash is switched off, posting the paint-start signal
 * at most once, and the per-step arithmetic of the fade-out.
 */
#include "ui/shell/splash_state.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/folder_locations.h"
#include "core/main_window_requests.h"
#include "core/text_file_helpers.h"
#include "song/round_half_even.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Blocks further posts until ResetSplashStartSignal clears it.
bool PostedForSure = false;

bool InPreferencesFolder(const char* name) {
    std::error_code ec;
    return std::filesystem::exists(PreferencesPathSlash() + name, ec);
}

// Linux reports a tracing debugger in /proc/self/status.
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stoi(line.substr(10)) != 0;
    return false;
}

}  // namespace

void checkForSafeMode() {
    // The safer mode sets both flags.
    if (InPreferencesFolder("SAFERMODE.TXT"))
        JVSAFERMODE = JVSAFEMODE = true;
    else if (InPreferencesFolder("SAFEMODE.TXT"))
        JVSAFEMODE = true;
}

bool SplashSwitchedOff() {
    return FileExistsInJVDirs("NoSplashScreen.txt") ||
           FileExistsInJVDirs("NoSplashDuringIDE.txt") || DebuggerAttached();
}

bool PostSplashStartSignalOnce() {
    if (!FirstTimePaint || PostedForSure)
        return false;
    PostedForSure = true;
    return PostMessageForSure(GWindow, kPostPaintStartMessage, 0, 0);
}

void ResetSplashStartSignal() {
    PostedForSure = false;
}

float SplashFadeAmount(int32_t fadeOutMS) {
    // One step per 50 ms. For example, 1000 ms gives 20 steps of 12.75.
    return 255.0f / (static_cast<float>(fadeOutMS) / 50.0f);
}

uint8_t NextSplashAlpha(uint8_t alpha, float fadeAmount) {
    // 255 - 12.75 = 242.25 rounds to 242. Negative results become 0.
    const double next = RoundHalfEven(static_cast<double>(alpha) - fadeAmount);
    return static_cast<uint8_t>(next < 0 ? 0 : next);
}
