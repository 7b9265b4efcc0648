/*
 * Keeps the notation window, lead sheet, piano roll, lyric and karaoke windows following the NOW
 * tick WLNOW and the played bar. Windows are reached through the gPlaybackDisplay entries by
 * IfOpen, so an empty entry skips a closed window, and most calls also check the published window
 * handle. PlaybackScrollTheNotationWindow sets WLNOW from a bar and scrolls by notation row, while
 * SyncCurrentCellAndNOW turns WLNOW into a chord-sheet cell and moves the cursor.
 * ChangeNotationTrack passes a new track to every open window before SetNWTrk records it.
 */
#include "song/playback_display.h"

#include <algorithm>
#include <cmath>

#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"
#include "song/pending_application_core.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_command_routing.h"
#include "song/pending_lead_sheet_lyrics.h"
#include "song/pending_notation.h"
#include "song/playback_display_link.h"
#include "song/settings/song_settings.h"
#include "song/timeline/lead_sheet_rows.h"
#include "song/timeline/song_positions.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

bool PlayingaHighlitedRegion = false;
bool ScrollAheadRequired = false;
bool StyleTitleNeedsRestoring = false;
bool NWTrackWasChangedWithNotationWindowsClosed = false;

namespace {

// The main window's play-from-NOW message; PlayFromHere posts it with wParam 1 after setting
// WLNOW.
constexpr UINT kPlayFromNowMessage = 2036;
constexpr UINT kLyricsRedrawMessage = WM_USER + 1;

// Rows outside 0..500 read as 0 instead of indexing the table.
int16_t RowTableEntry(const PArray<int16_t, 0, 500>& table, int32_t row) {
    return row >= 0 && row <= 500 ? table[row] : 0;
}

// The notation row of a bar; the table is kept with bars shifted by two.
int32_t RowOfBar(int32_t bar) {
    // Bar b is stored at index b + 2, so bar 1 reads entry 3 and bar -2 entry 0; an index outside
    // 0..2000 gives row 0.
    const int32_t i = bar + 2;
    return i >= 0 && i <= 2000 ? Shared->RowOfMeasure[i] : 0;
}

}  // namespace

bool NotationOpen() {
    return StaffWindowHandle != 0;
}

bool LeadSheetOpen() {
    return LeadSheetWindowHandle != 0;
}

bool BigPianoOpen() {
    return BigPianoWinHandle != 0;
}

void PlayFromHere(int32_t aNow) {
    // The highlighted-region flag is cleared only for the stop call and then restored, so the
    // restart posted below still sees its old value.
    const bool region = PlayingaHighlitedRegion;
    PlayingaHighlitedRegion = false;
    JVWStopChosen(0);
    PlayingaHighlitedRegion = region;
    WLNOW = aNow;
    PostMessage(GWindow, kPlayFromNowMessage, 1, 0);
}

void THRUPlayWizard(uint8_t noteNum, uint8_t velocity) {
    // A velocity of 0 is passed as a note-off; the velocity itself goes through as well.
    PlayWizard(noteNum, velocity != 0, true, velocity);
}

void ReDrawNotationWindow() {
    // While HoldNotationRedraws is set, every redraw below is skipped, including the lyric windows
    // and the piano roll.
    if (HoldNotationRedraws)
        return;
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    if (NotationOpen())
        IfOpen(d.notationRedraw);
    if (LeadSheetOpen())
        IfOpen(d.leadSheetRedraw);
    RedrawBigLyricsWindow();
    // The piano roll has no handle check and gets track -1 whenever its entry is filled.
    IfOpen(d.pianoRollRedraw, -1);
}

void ScrollNotationWindowToHRow() {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    int32_t row = HRow;
    // While a screen or section loops, the row stays inside the loop, by the
    // rows of the notation window or else of the lead sheet.
    if (Shared->TempLoopActive == 1 && PlayBackHappening && Shared->LoopScreenOrSection) {
        // The notation window's row mapping wins over the lead sheet's; with neither open, the
        // empty function leaves the row unclamped. If loop bars 5 to 8 map to rows 2 to 3, an HRow
        // of 6 becomes 3.
        const auto& rowOf = NotationOpen()    ? d.notationRowOfBar
                            : LeadSheetOpen() ? d.leadSheetRowOfBar
                                              : std::function<int32_t(int32_t)>();
        if (rowOf) {
            row = std::max(row, rowOf(Shared->TempLoopBarStart));
            row = std::min(row, rowOf(Shared->xTempLoopBarEnd));
        }
    }
    if (NotationOpen())
        IfOpen(d.notationScrollTo, RowTableEntry(Shared->HposOfRow, row), row);
    if (LeadSheetOpen()) {
        // MeasureOfRow holds bars shifted by two, as RowOfBar's table does, so 2 is taken off
        // before the tick lookup.
        WLNOW = TickOfAnyBar(RowTableEntry(Shared->MeasureOfRow, row) - 2);
        IfOpen(d.leadSheetUpdateLocation);
    }
}

void PlaybackScrollTheNotationWindow(int32_t theBar) {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    const bool pianoRoll = d.pianoRollActive && d.pianoRollActive();
    // Nothing happens unless playback runs and the notation window, the lead sheet or an active
    // piano roll is there.
    if (!(NotationOpen() || LeadSheetOpen() || pianoRoll) || !PlayBackHappening)
        return;
    const int32_t row = RowOfBar(theBar);
    // WLNOW moves to the bar's start tick before any window is told.
    WLNOW = TickOfAnyBar(theBar);
    // Only a change of notation row scrolls; with the same row, or with notation closed, the
    // windows just move to NOW.
    if (NotationOpen() && HRow != row) {
        HRow = row;
        ScrollNotationWindowToHRow();
        IfOpen(d.pianoRollUpdateLocation);
    } else {
        MoveToNowPosition();
    }
    if (BigLyricsWindowHandle != 0)
        IfOpen(d.bigLyricsUpdateLocation);
}

void MoveToNowPosition() {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    if (NotationOpen())
        IfOpen(d.notationUpdateLocation);
    if (LeadSheetOpen())
        IfOpen(d.leadSheetUpdateLocation);
    IfOpen(d.pianoRollUpdateLocation);
}

void SyncCurrentCellAndNOW(bool forceNow) {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    const int32_t fromCell = CurrentCell;
    const bool guitarVisible = d.guitarVisible && d.guitarVisible();
    // With nothing open and no force, WLNOW is set from the cell instead, at two cells per bar:
    // cell 7 gives bar 7 / 2 + 1 = 4.
    if (!forceNow && !NotationOpen() && !guitarVisible && !LeadSheetOpen()) {
        WLNOW = TickOfAnyBar(fromCell / 2 + 1);
        return;
    }
    // Otherwise the sync runs the other way and the cell comes from WLNOW.
    const int32_t toCell = CellOfTick(WLNOW);
    if (BigLyricsWindowHandle != 0)
        IfOpen(d.bigLyricsUpdateLocation);
    IfOpen(d.pianoRollUpdateLocation);
    if (d.karaokeSetPosition) {
        // The master tempo is kept at least 1 so the division cannot be by zero; WLNOW 960 at song
        // tempo 120 and master tempo 100 sends 1152.
        const int32_t master = std::max<int32_t>(1, GetAudioMasterTempo(SongNewTempo));
        const double scaled = double(WLNOW) * SongNewTempo / master;
        d.karaokeSetPosition(static_cast<int32_t>(std::nearbyint(scaled)));
    }
    // The chord-sheet cursor moves only when chords may be entered and the cell changed.
    if (OKToEnterChords() && toCell != fromCell)
        MoveRequest(fromCell, toCell, 0);
}

void ChangeNotationTrack(uint64_t param) {
    // The track is clamped before the SSNotation check, so a param of 0x1FF gives 0xFF, then 6.
    const uint8_t track = static_cast<uint8_t>(std::min<uint64_t>(param & 0xFF, 6));
    if (SSNotation)
        return;
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    // With the notation window closed, the harmony track data is fetched before the switch.
    if (!NotationOpen())
        GetHarmonyTrackData();
    if (track != GetNWTrk() && NotationOpen())
        IfOpen(d.notationChangeTrack, track);
    IfOpen(d.pianoRollRedraw, track);
    if (LeadSheetOpen())
        IfOpen(d.leadSheetChangeTrack, track);
    // Worked out before SetNWTrk, while GetNWTrk still returns the old track.
    NWTrackWasChangedWithNotationWindowsClosed =
        !NotationOpen() && !LeadSheetOpen() && track != GetNWTrk();
    SetNWTrk(track);
    IfOpen(d.guitarTrackChanged, track);
    if (BigPianoOpen())
        IfOpen(d.bigPianoTrackChanged, track);
    MainMenuCheckNotationItems();
}

void RedrawAllWindows() {
    IfOpen(gPlaybackDisplay.stripsInvalidate);
    RedrawChordSheet();
    ReDrawNotationWindow();
}

void MoveRequest(int32_t fromCell, int32_t toCell, int32_t scrollMove) {
    JVW2MoveRequest(fromCell, toCell, scrollMove);
}

void MoveNotationAndCellToNOW() {
    NotationAdvanceNowPosition(0);
}

void NotationAdvanceNowPosition(int32_t numBeats) {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    // Each window that advances resyncs the cell and NOW right after, so with both open the sync
    // runs twice.
    if (NotationOpen() && d.notationAdvanceNow) {
        d.notationAdvanceNow(numBeats);
        SyncCurrentCellAndNOW(false);
    }
    if (LeadSheetOpen() && d.leadSheetAdvanceNow) {
        d.leadSheetAdvanceNow(numBeats);
        SyncCurrentCellAndNOW(false);
    }
}

void RedrawBigLyricsWindow() {
    // Each lyric window with a nonzero handle gets the redraw message.
    for (HWND window : {BigLyricsWindowHandle, TranzLyricsWindowHandle})
        if (window != 0)
            SendMessage(window, kLyricsRedrawMessage, 0, 0);
}
