#include "song/pending_shell.h"

#include "core/machine_state.h"

void PostStyleLoadedMessages(bool) {}

void JVWCompileSong(bool) {}

int32_t trackIsSoloistGeneratedLiveLayer(uint8_t) {
    return 0;
}

int32_t trackIsSoloistGeneratedMML(uint8_t) {
    return 0;
}

void GoSynthWindowFixInstrumentLabel() {}

void UpdateStyleAndDrumTempos() {}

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

bool MemoWindowIsOpen() {
    return false;
}
