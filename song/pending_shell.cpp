#include "song/pending_shell.h"

#include "core/machine_state.h"

void PostStyleLoadedMessages(bool) {}

void DebugFlashMessage(const std::string&, int32_t, int32_t) {}

std::string programLanguageChar(bool) {
    return {};
}

uint32_t stringResCodePageID() {
    return 1252;
}

int32_t trackIsSoloistGeneratedLiveLayer(uint8_t) {
    return 0;
}

int32_t trackIsSoloistGeneratedMML(uint8_t) {
    return 0;
}

void GoSynthWindowFixInstrumentLabel() {}

void MoveNotationAndCellToNOW() {}

void ChangeToFolderAndRememberIt(const std::string&) {}

int32_t SystemScrollBarWidth() {
    return 0;
}

int32_t SystemTaskBarHeight() {
    return 0;
}

void RepaintMainWindow() {}

void StatusText(const std::string&) {}

std::string TranslateMasterMemo(const std::string& memo) {
    return memo;
}

void FlashMessageImportantWithAction(const std::string&, int, int32_t) {}

void ClearFlashMessage() {}

void SetApplicationTitle() {}

void RefreshSongDisplaysAfterLoad() {}

void LaunchHelpVideoPage(const std::string&) {}

bool programLanguageAsian() {
    return Japanese() || Chinese();
}
