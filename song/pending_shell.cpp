/*
 * Shell and main-window services with fixed answers: both size queries return zero, and every
 * action, including repaint and status text, does nothing.
 */
#include "song/pending_shell.h"

#include "core/machine_state.h"

void PostStyleLoadedMessages(bool) {}

void GoSynthWindowFixInstrumentLabel() {}

void ChangeToFolderAndRememberIt(const std::string&) {}

int32_t SystemScrollBarWidth() {
    return 0;
}

int32_t SystemTaskBarHeight() {
    return 0;
}

void RepaintMainWindow() {}

void StatusText(const std::string&) {}

void RefreshSongDisplaysAfterLoad() {}
