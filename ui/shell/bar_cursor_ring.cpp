/*
 * Bar codes reach the window through a ring of 32-bit entries in xPlayBackBarBuffer.
 * AddToPlaybackBarBuf writes at the head, and DrainBarCursorRing reads from the tail and hands
 * each code to ActOnBarCode. Head and tail are published with release stores and read with acquire
 * loads, so an entry is written before the index that exposes it. Codes from 1000 to 4999 mark a
 * reached bar, which drives notation scrolling, the one-bar-early page turn, highlights, a remote
 * message and the style shown in the title strip.
 */
#include "ui/shell/bar_cursor_ring.h"

#include <string>

#include "core/menu_commands.h"
#include "song/pending_command_routing.h"
#include "song/pending_midi_playback.h"
#include "song/pending_song_editing.h"
#include "song/playback_display.h"
#include "song/playback_display_link.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/window_title.h"
#include "ui/shell/ring_index.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// The command of the menu item "&Next JukeBox Song".
constexpr int32_t kNextJukeBoxSongCommand = 508;

// A null buffer makes both adding and draining return at once.
int32_t* Entries() {
    return static_cast<int32_t*>(xPlayBackBarBuffer);
}

// The index after `index`; a damaged index starts again at 0.
int32_t NextIndex(int32_t index) {
    // The last slot, kBarRingSize - 1, wraps to 0, and a negative index such as -1 also gives 0.
    return index < 0 || index >= kBarRingSize - 1 ? 0 : index + 1;
}

// RowOfMeasure is offset by 2, so bar -2 reads entry 0 and bar 1998 reads entry 2000. Any bar
// outside that range gives row 0.
int32_t RowOfBar(int32_t bar) {
    const int32_t i = bar + 2;
    return i >= 0 && i <= 2000 ? Shared->RowOfMeasure[i] : 0;
}

// While the next bar lies on another notation row the page turns one bar
// early; the notes the notation window highlights are kept across the turn.
void LookAhead(int32_t keptRow, int32_t keptPos, int32_t keptNow) {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    // The page turn happens only while notation is open, HRow is still the row from before this
    // bar's scroll, and scrolling ahead is allowed. A screen or section loop without any range
    // never turns.
    if (!NotationOpen() || HRow != keptRow || JVWI->ScrollAheadAllowable == 0)
        return;
    if (Shared->LoopScreenOrSection && !Shared->LoopSettingsAnyRange)
        return;
    // The next bar must lie before the loop end or the song's total, and on a row other than HRow.
    // With a limit of 33, for example, bar 32 may turn the page but bar 33 may not.
    const int32_t next = RCBarCount + 1;
    const int32_t limit =
        Shared->LoopScreenOrSection ? Shared->xTempLoopBarEnd : Shared->RCTotalBarsPlus;
    if (next >= limit || RowOfBar(next) == HRow)
        return;
    // ScrollAheadRequired is true only during this scroll. Afterwards HRow, HPos and WLNOW go back
    // to their values from before the bar's scroll.
    ScrollAheadRequired = true;
    const std::string notes = d.notationSaveNotes ? d.notationSaveNotes() : std::string();
    PlaybackScrollTheNotationWindow(next);
    if (d.notationSaveNotes)
        IfOpen(d.notationRestoreNotes, notes);
    ScrollAheadRequired = false;
    HRow = keptRow;
    HPos = keptPos;
    WLNOW = keptNow;
}

// A style change stored for this bar shows in the title strip for the
// moment, while the song keeps its own style.
void ShowStyleOfBar(int32_t bar) {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    const std::string name = ChorusBarGetStyleChange(ChorusOfBar(RCBarCount), bar, false);
    // With no change stored, the song's own style name is written again only at SongChorusBegin.
    if (name.empty()) {
        if (bar == SongChorusBegin)
            IfOpen(d.titleWriteStyleName);
        return;
    }
    // The stored name and a false UsingAlias are put in place only for the title write, then both
    // are restored. StyleTitleNeedsRestoring records that the strip shows a name other than the
    // song's style.
    const std::string songStyle = NV->gUserSTYNameBig.str();
    NV->gUserSTYNameBig = name;
    const bool alias = UsingAlias;
    UsingAlias = false;
    IfOpen(d.titleWriteStyleName);
    UsingAlias = alias;
    StyleTitleNeedsRestoring = true;
    NV->gUserSTYNameBig = songStyle;
}

}  // namespace

void PlaybackBarReached(int32_t bar) {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    BarChangedWoodShedTempo();
    // HRow, HPos and WLNOW are saved before the scroll, so LookAhead can compare against them and
    // restore them. In juke-box play with preview on, going past the preview bar count posts the
    // next-song command.
    const int32_t keptRow = HRow;
    const int32_t keptPos = HPos;
    const int32_t keptNow = WLNOW;
    if (DoingJukeBoxPlay && JVWI->JukeBoxPreviewToNextSong &&
        RCBarCount > FnJukeBoxPreviewToNextSongNumberOfBars())
        PostMenuItem(kNextJukeBoxSongCommand);
    PlaybackScrollTheNotationWindow(DisplayRCBarCount());
    LookAhead(keptRow, keptPos, keptNow);
    TranzportBarHighlight(bar);
    MessageToRemote(1, 0, bar, RCBarCount);
    IfOpen(d.chordSheetHighlightOn);
    DrawWindowTitle("");
    if (PlayBackHappening)
        IfOpen(d.toolPanelChorusStructure);
    ShowStyleOfBar(bar);
    CurrentPlaybackHighlightedBar = bar;
}

void ActOnBarCode(uint16_t code, bool& endDuringJukeBox) {
    // Codes below 1000 update the loop bar and turn the chord-sheet highlight off. From 1000 to
    // 4999 the code is a bar plus 1000, so 1012 reaches bar 12. From 5000 to 6999 the code marks
    // an end: 5000 also stops playback, and any of these flags a juke-box end. From 9000 to 9999
    // the tempo title is rewritten, and 10000 or above sends a panic.
    if (code < 1000) {
        LoopBarUpdate(code);
        IfOpen(gPlaybackDisplay.chordSheetHighlightOff);
        CurrentPlaybackHighlightedBar = 0;
    } else if (code < 5000) {
        PlaybackBarReached(code - 1000);
    } else if (code < 7000) {
        if (code == 5000)
            JVWStopChosen(1);
        if (DoingJukeBoxPlay)
            endDuringJukeBox = true;
    } else if (code < 9000) {
        // reserved
    } else if (code < 10000) {
        IfOpen(gPlaybackDisplay.titleWriteTempo);
    } else {
        PanicMidiCode(0);
    }
}

int DrainBarCursorRing(bool& endDuringJukeBox) {
    endDuringJukeBox = false;
    if (Entries() == nullptr)
        return 0;
    // An empty ring, or drawing not being wanted, returns at once. The entries stay queued because
    // the tail is not moved.
    int32_t tail = PlaybackBarBufTail;
    if (ring_index::LoadAcquire(&PlayBackBarBufHead) == tail || !PlayBackBarDrawingDesired)
        return 0;
    if (PlayBackHappening) {
        // During playback WLNOW is set from EarlierNow(ThisLoopCount), and the title is redrawn
        // once before any code is handled.
        WLNOW = EarlierNow(ThisLoopCount);
        DrawWindowTitle("");
    }
    int handled = 0;
    // At most kBarRingSize entries are handled per call. The tail is released before each code is
    // acted on, which frees that slot for the writer, and it is read again from PlaybackBarBufTail
    // after each code.
    while (handled < kBarRingSize && ring_index::LoadAcquire(&PlayBackBarBufHead) != tail) {
        tail = NextIndex(tail);
        const auto code = static_cast<uint16_t>(Entries()[tail] & 0xFFFF);
        ring_index::StoreRelease(&PlaybackBarBufTail, tail);
        ActOnBarCode(code, endDuringJukeBox);
        ++handled;
        tail = PlaybackBarBufTail;
    }
    return handled;
}

bool AddToPlaybackBarBuf(int32_t code) {
    if (Entries() == nullptr)
        return false;
    // One slot always stays empty, so head equal to tail means empty. When the ring is full, the
    // code is dropped and false is returned.
    const int32_t next = NextIndex(PlayBackBarBufHead);
    if (next == ring_index::LoadAcquire(&PlaybackBarBufTail))
        return false;
    Entries()[next] = code;
    ring_index::StoreRelease(&PlayBackBarBufHead, next);
    return true;
}
