/*
 * Applies user tempo changes: each new value is clamped to 30..500, sent to the playback engine,
 * flagged as a user change and shown in the title window; relative steps also refresh the open
 * style and drum windows.
 */
#include "song/tempo_commands.h"

#include <algorithm>

#include "song/pending_midi_playback.h"
#include "song/pending_strips_menus.h"
#include "song/pending_style_maker.h"
#include "song/settings/bar_tempo.h"

#include "core/globals_gen.h"

namespace {

constexpr int32_t kVkLeftBracket = 219;
constexpr int32_t kVkRightBracket = 221;
// Left bracket, right bracket; with Shift the finer step.
constexpr int8_t Amount[4] = {-5, 5, -1, 1};

void TellTempo() {
    EngineChangeTempoTo(SongNewTempo);
    if (NewVar)
        NewVar->UserChangedTempo = true;
    UserChangedTempoMajorHook();
    TitleWindowWriteTempo();
}

}  // namespace

void SetUserTempo(int32_t theTempo) {
    SongNewTempo = static_cast<uint16_t>(std::clamp(theTempo, kLowestTempo, kHighestTempo));
    TellTempo();
}

void ChangeTempoBy(int32_t change) {
    if (change == 0)
        return;
    // The sum may leave the range; SetUserTempo clamps it, so 495 + 10 sets 500.
    SetUserTempo(SongNewTempo + change);
    UpdateStyleAndDrumTempos();
}

int32_t TempoKeyStep(int32_t virtualKey, bool shiftHeld) {
    // Shift moves the index to the fine pair: Shift with ']' reads Amount[3], which is 1.
    const int shift = shiftHeld ? 2 : 0;
    if (virtualKey == kVkLeftBracket)
        return Amount[0 + shift];
    if (virtualKey == kVkRightBracket)
        return Amount[1 + shift];
    return 0;
}

void UpdateStyleAndDrumTempos() {
    if (StyleWindowIsOpen()) {
        if (SV)
            SV->Tempo = static_cast<int16_t>(SongNewTempo);
        StyleMakerWriteTempo();
    }
    if (DrumWindowIsOpen())
        DrumWindowWriteTempo();
}
