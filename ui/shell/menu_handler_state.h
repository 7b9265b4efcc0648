// State behind the main window's own menu handlers: the characters typed
// into the chord sheet, the answers the
// handlers remember, and the translators' dialog test list.
#pragma once

#include <cstdint>
#include <string>

// The characters typed so far into the chord sheet (at most 255).
const std::string& staticText();
void staticText(const std::string& text);
// Appends c unless the text already holds 255 characters.
void staticTextAdd(char c);

// Answers the pitch-bend reduction remembers between runs.
extern int32_t PitchBendPct;
extern bool gOnlyRemoveifNegativesPresent;

// Favourite-folders dialog: file buttons allowed, and the button pressed
// (1 open, 2 save as, 3 change folder).
extern bool AllowFavFolderFileButtons;
extern int32_t FavFolderChoice;
// The song picker may put the song-folder choice back afterwards.
extern bool OKToRestoreForceHomeSongzPath;
// Audio-drum developer tools.
extern bool DisplayDrumAudioDebugInfo;
extern std::string AudioDrumsBaseName;
// A vocal track from the vocal-synth requester is being imported.
extern bool ImportingVocalSynth;

// The translators' dialog test: the next dialog's number (starts 1).
inline constexpr int32_t MAXgTranslatorDialog = 191;
extern int32_t gTranslatorTestDialog;
// Steps the number by change; below 1 it wraps to the last, past the last
// it starts again at 1 and answers true (the list was done).
bool StepTranslatorTestDialog(int32_t change);

// A request of the remote-control server: four 16-bit values packed into
// the two message parameters, and lParam's low 32 bits whole.
struct RemoteRequest {
    uint16_t command;  // wParam bits 0-15
    uint16_t data1;    // lParam bits 0-15
    uint16_t data2;    // wParam bits 16-31
    uint16_t data3;    // lParam bits 16-31
    int32_t whole;     // lParam bits 0-31, signed
};
RemoteRequest UnpackRemoteRequest(uint64_t wParam, int64_t lParam);
