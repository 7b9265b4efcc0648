// The main window's side of the engine's rings, its timers, its playback
// display messages and the juke box.
#include "core/main_menu_items.h"
#include "core/main_window_requests.h"
#include "core/shared_operations.h"
#include "song/pending_application_core.h"
#include "song/pending_command_routing.h"
#include "song/pending_midi_playback.h"
#include "song/playback_display.h"
#include "song/playback_display_link.h"
#include "song/tracks/event_editing.h"
#include "song/tracks/track_store.h"
#include "ui/shell/band_window.h"
#include "ui/shell/bar_cursor_ring.h"
#include "ui/shell/engine_message_ring.h"
#include "ui/shell/juke_box.h"
#include "ui/shell/window_timer_work.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

LRESULT TBandWindow::DLLMessage(WPARAM, LPARAM) {
    // The message words carry nothing, and the work is all in emptying the engine's message ring.
    DrainEngineMessageRing();
    return 0;
}

LRESULT TBandWindow::PianoNotePressed(WPARAM wParam, LPARAM lParam) {
    JVW2PianoNotePressed(wParam, lParam);
    return 0;
}

LRESULT TBandWindow::ForceUnDraw(WPARAM, LPARAM) {
    UnDrawAnyOnPianoNotes();
    return 0;
}

LRESULT TBandWindow::WriteHarmonyNames(WPARAM, LPARAM) {
    // Harmony names are not written while WritingSMF is set.
    if (!WritingSMF)
        JVW2WriteHarmonyNames();
    return 0;
}

LRESULT TBandWindow::ReDrawNotationWindow(WPARAM, LPARAM) {
    ::ReDrawNotationWindow();
    return 0;
}

LRESULT TBandWindow::ScrollNotationWindowToHRow(WPARAM, LPARAM) {
    ::ScrollNotationWindowToHRow();
    return 0;
}

LRESULT TBandWindow::SyncCurrentCellAndNOW(WPARAM, LPARAM) {
    ::SyncCurrentCellAndNOW(false);
    return 0;
}

LRESULT TBandWindow::ChangeNotationTrackTo(WPARAM wParam, LPARAM) {
    ChangeNotationTrack(wParam);
    return 0;
}

LRESULT TBandWindow::WMTimer(WPARAM wParam, LPARAM) {
    // The timer id arrives in wParam and is passed on together with the window handle.
    RunWindowTimer(handle(), wParam);
    return 0;
}

LRESULT TBandWindow::PlaybackHighlightBar(WPARAM, LPARAM) {
    bool nextJukeSong = false;
    // The drain reports whether a juke-box song ended among the bar codes. The next juke-box song
    // then loads and plays after every queued code was handled.
    DrainBarCursorRing(nextJukeSong);
    if (nextJukeSong)
        LoadAndPlayCurrentJukeSong();
    return 0;
}

LRESULT TBandWindow::NotationHighlightNoteAndMoveToNOW(WPARAM wParam, LPARAM) {
    // The low 16 bits of wParam give the event index. The notation and lead sheet move to NOW
    // first. A track number outside kTrackCount or without a Tr entry then ends the message. Each
    // open window highlights the note, lit when ReadEvByte2 returns nonzero.
    const auto index = static_cast<uint16_t>(wParam & 0xFFFF);
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    if (NotationOpen() || LeadSheetOpen())
        MoveNotationAndCellToNOW();
    const uint8_t track = GetNWTrk();
    if (track >= kTrackCount || Tr[track] == nullptr)
        return 0;
    const bool on = ReadEvByte2(track, index) != 0;
    if (NotationOpen())
        IfOpen(d.notationHighlightNote, index, on, track);
    if (LeadSheetOpen())
        IfOpen(d.leadSheetHighlightNote, index, on, track);
    return 0;
}

LRESULT TBandWindow::GoAfterLoad(WPARAM, LPARAM) {
    JVWPlayChosen();
    return 0;
}

LRESULT TBandWindow::ProperDrawPartMarker(WPARAM, LPARAM) {
    RedrawTheNotationWindow();
    return 0;
}

LRESULT TBandWindow::SetFocusToThisWindow(WPARAM wParam, LPARAM) {
    VTSetFocus(wParam);
    return 0;
}

LRESULT TBandWindow::RedrawBigLyricsWindow(WPARAM, LPARAM) {
    ::RedrawBigLyricsWindow();
    return 0;
}

LRESULT TBandWindow::PrintAChildWindow(WPARAM, LPARAM) {
    return 0;
}

LRESULT TBandWindow::PrinterError(WPARAM, LPARAM) {
    return 0;
}

LRESULT TBandWindow::TitleHasChangedFromPrintDialog(WPARAM, LPARAM) {
    IfOpen(gPlaybackDisplay.toolPanelSongTitle);
    return 0;
}

LRESULT TBandWindow::D32IsFinished(WPARAM, LPARAM) {
    PostVTSetFocus();
    return 0;
}

bool TBandWindow::LoadAndPlayCurrentJukeSong() {
    return ::LoadAndPlayCurrentJukeSong();
}
