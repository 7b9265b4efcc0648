/*
 * Holds the menu handlers' shared settings, a static text capped at 255 characters, the translator
 * test-dialog counter, and the unpacking of remote requests.
 */
#include "ui/shell/menu_handler_state.h"

int32_t PitchBendPct = 100;
bool gOnlyRemoveifNegativesPresent = false;
bool AllowFavFolderFileButtons = false;
int32_t FavFolderChoice = 0;
bool OKToRestoreForceHomeSongzPath = false;
bool DisplayDrumAudioDebugInfo = false;
std::string AudioDrumsBaseName;
bool ImportingVocalSynth = false;
int32_t gTranslatorTestDialog = 1;

namespace {

std::string gStaticText;

}  // namespace

const std::string& staticText() {
    return gStaticText;
}

void staticText(const std::string& text) {
    // Longer text is cut to 255 characters.
    gStaticText = text.substr(0, 255);
}

void staticTextAdd(char c) {
    // Characters past 255 are dropped.
    if (gStaticText.size() < 255)
        gStaticText += c;
}

// The counter wraps between 1 and MAXgTranslatorDialog. Only a wrap past the top returns true: +1
// at the maximum gives 1 and true, while -1 at 1 gives the maximum and false.
bool StepTranslatorTestDialog(int32_t change) {
    gTranslatorTestDialog += change;
    if (gTranslatorTestDialog < 1)
        gTranslatorTestDialog = MAXgTranslatorDialog;
    if (gTranslatorTestDialog > MAXgTranslatorDialog) {
        gTranslatorTestDialog = 1;
        return true;
    }
    return false;
}

// Splits both parameters into low and high 16-bit halves (wParam low, lParam low, wParam high,
// lParam high) and adds lParam's low 32 bits as a signed value.
RemoteRequest UnpackRemoteRequest(uint64_t wParam, int64_t lParam) {
    const uint64_t l = static_cast<uint64_t>(lParam);
    return {static_cast<uint16_t>(wParam & 0xFFFF), static_cast<uint16_t>(l & 0xFFFF),
            static_cast<uint16_t>((wParam >> 16) & 0xFFFF),
            static_cast<uint16_t>((l >> 16) & 0xFFFF),
            static_cast<int32_t>(static_cast<uint32_t>(l & 0xFFFFFFFF))};
}
