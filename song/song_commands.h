// Small commands the main window's hooks and menus share: regenerating the
// arrangement without playing, converting a patch list, and running a
// program while the window stays responsive.
#pragma once

#include <cstdint>
#include <string>

// Nothing while a generation-only run is on; without `force`, nothing while
// an immediate playback is pending.
void JVWCompileSong(bool force);
void GoRunPatchListConverter();
// Runs `fileName` as a command line (split into arguments; no shell) and
// waits for it in 100 ms steps, letting the window work meanwhile. The exit code; -1 when it could
// not be started or was killed.
int32_t WinExecAndWait(const std::string& fileName, int32_t visibility);
