/*
 * Reads and writes per-bar tempo changes at the song level (BarTempoNum, mirrored into chorus 0's
 * record while THACtive) and per chorus in Shared->f5ChorusChanges. ChaseTempo combines them into
 * the tempo in force at a played bar. The user's tempo change goes to the engine, sets the changed
 * flag and refreshes windows. Small helpers map sheet bars to played bars and turn a selection
 * into a bar range.
 */
#include "song/settings/bar_tempo.h"

#include <algorithm>

#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_midi_playback.h"
#include "song/pending_mixer_windows.h"
#include "song/pending_notation.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_shell.h"
#include "song/playback_display.h"
#include "song/settings/meter_chase.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/event_editing.h"
#include "song/tracks/track_store.h"

namespace {

bool ChorusAndBarInTable(int32_t chorus, int32_t bar) {
    return chorus >= 1 && chorus <= 40 && bar >= 1 && bar <= 255;
}

}  // namespace

// Starts from the sheet tempo. For chorus 0 under THACtive, a zero sheet value falls back to
// chorus 0's record, while choruses 1..40 take their own record. With f5Source the chorus value is
// returned even when 0. Otherwise a 0 falls back to the sheet, so chorus 3 with no change at a bar
// whose sheet tempo is 120 reads 120.
int32_t ChorusBarGetTempoNum(int32_t chorus, int32_t bar, bool f5Source) {
    const int32_t sheet = BarTempoNum && bar >= 0 && bar <= 255 ? (*BarTempoNum)[bar] : 0;
    int32_t result = sheet;
    if (sheet == 0 && chorus == 0 && THACtive && bar >= 0 && bar <= 255) {
        result = Shared->f5ChorusChanges[0][bar].TempoChangeTo;
    }
    if (ChorusAndBarInTable(chorus, bar)) {
        result = Shared->f5ChorusChanges[chorus][bar].TempoChangeTo;
    }
    return f5Source || result != 0 ? result : sheet;
}

// Chorus 0 writes the sheet table and, while THACtive, chorus 0's record as well, so the two stay
// equal.
void ChorusBarSetTempoNum(int32_t chorus, int32_t bar, int32_t value) {
    if (chorus == 0 && bar >= 0 && bar <= 255) {
        (*BarTempoNum)[bar] = static_cast<uint16_t>(value);
        if (THACtive) {
            Shared->f5ChorusChanges[0][bar].TempoChangeTo = static_cast<int16_t>(value);
        }
    } else if (ChorusAndBarInTable(chorus, bar)) {
        Shared->f5ChorusChanges[chorus][bar].TempoChangeTo = static_cast<int16_t>(value);
    }
}

void UserChangeTempoTo(uint16_t tempo) {
    EngineChangeTempoTo(tempo);
    NewVar->UserChangedTempo = true;
    UserChangedTempoMajorHook();
}

// The label and message refreshes are skipped during playback, but the audio editor is always
// offered a redraw.
void UserChangedTempoMajorHook() {
    if (!PlayBackHappening) {
        GoSynthWindowFixInstrumentLabel();
        ShowPossibleTempoSwapMessage();
        MixerUpdateTrackLabels();
    }
    AudioEditorPossiblyRedraw();
}

// The tempo travels in JVWHookData1 for hook 17.
void NewTempo(uint16_t tempo) {
    JVWHookData1 = tempo;
    JVWHook(17, true, 0);
}

std::string TempoToMSString() {
    std::string text = SR80(3660) + " " + std::to_string(SongNewTempo) + ",\n" + SR80(3661) + " " +
                       std::to_string(MillisecondsToTicks(50, 120, SongNewTempo)) + " " +
                       SR80(3662);
    // The text is cut to 255 characters.
    return text.substr(0, 255);
}

// pos advances only when no event was removed, so the event that moves into pos is checked next.
// FileIsDirty is restored afterwards, so the removal does not mark the file changed.
void DeleteFETempoandTimeSigEventsFromTrack(uint8_t track) {
    const bool dirty = FileIsDirty;
    TTrack& tr = *Tr[track];
    for (uint16_t pos = 0; pos < tr.PlayEvCount;) {
        if (ReadEvByte0(track, pos) == 254) {
            VTDeleteEvent(track, pos);
            --tr.PlayEvCount;
        } else {
            ++pos;
        }
    }
    FileIsDirty = dirty;
}

// Scans played bars 1..min(RCTotalBarsPlus, 2000) for the first that shows the given sheet bar. If
// none does, the sheet bar number itself is returned.
int32_t rcBarofsfBar(int32_t sheetBar) {
    const int32_t total = Shared ? Shared->RCTotalBarsPlus : 0;
    for (int32_t p = 1; p <= std::min(total, 2000); ++p) {
        if (SheetBarOfSongBar(p) == sheetBar) {
            return p;
        }
    }
    return sheetBar;
}

bool SourceIsSSWindow() {
    return StaffWindowHandle == 0 && LeadSheetWindowHandle == 0;
}

void AdjustNowBasedOnCurrBarNum() {
    if (!SourceIsSSWindow()) {
        return;
    }
    // NOW moves only when the played bar differs from CurrBarNum.
    const int32_t bar = rcBarofsfBar(CurrBarNum);
    if (bar != CurrBarNum) {
        WLNOW = TickOfAnyBar(bar);
        MoveNotationAndCellToNOW();
    }
}

// The first parameter is unused, and both outputs stay untouched when no selection is shown. A
// selection from 7 back to 3 gives toBar 3 and count 5.
void SetToBarAndNumberRepeatAccordingToScrap(bool, uint8_t& toBar, uint8_t& count) {
    if (!Scrap.Displayed) {
        return;
    }
    const int32_t low = std::min(Scrap.BlackStart, Scrap.BlackFinish);
    const int32_t high = std::max(Scrap.BlackStart, Scrap.BlackFinish);
    toBar = static_cast<uint8_t>(low);
    count = static_cast<uint8_t>(high - low + 1);
}

int32_t FakeSheetNumberOfBarsOnThisRow(int32_t row) {
    // Row 0 gets one extra bar when the fake sheet includes the lead-in.
    return GetFakeSheetBarsForRow(row) + (row == 0 && FakesheetIncludesLeadin() ? 1 : 0);
}

// Each played bar's chorus and its sheet bar from TrackBarSequenceNumber pick the change, and
// later changes override earlier ones. For example, 100 at bar 2 and 140 at bar 5 give 140 from
// bar 5 on.
int32_t ChaseTempo(int32_t playedBar) {
    int32_t tempo = SongNewTempo;
    const int32_t last = std::min<int32_t>(playedBar, 2000);
    const auto* sheetBars = static_cast<const uint8_t*>(TrackBarSequenceNumber);
    for (int32_t bar = 1; sheetBars && bar <= last; ++bar) {
        const int32_t change = ChorusBarGetTempoNum(ChorusOfBar(bar), sheetBars[bar], false);
        if (change != 0) {
            tempo = change;
        }
    }
    return std::clamp(tempo, 30, 500);
}
