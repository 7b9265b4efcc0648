// The main window's modeless helper dialogs (each publishes its handle while
// shown), its tempo and chord display commands, small message handlers, and
// the layout of the stacked strips.
#include "core/chord_display_type.h"
#include "core/dialog_helpers.h"
#include "core/main_window_requests.h"
#include "core/modeless_messages.h"
#include "core/shared_operations.h"
#include "midi/patch_model.h"
#include "song/pending_application_facade.h"
#include "song/pending_automation.h"
#include "song/pending_command_routing.h"
#include "song/pending_midi_playback.h"
#include "song/pending_shell.h"
#include "song/pending_song_editing.h"
#include "song/pending_strips_menus.h"
#include "song/song_shared_operations.h"
#include "song/style/song_style.h"
#include "song/tempo_commands.h"
#include "song/tracks/track_store.h"
#include "ui/pending_shell.h"
#include "ui/shell/band_window.h"
#include "ui/shell/modal_message_dialog.h"
#include "ui/shell/song_memo_dialog.h"
#include "ui/shell/strip_layout.h"

#include "core/globals_gen.h"

namespace {

// CustomizeToolbar posts this to the window after the strips were laid out again.
constexpr UINT kToolBarChangedMessage = WM_USER + 303;
// Function keys mapped to this track store their bank in SongPlayAlongBank0Number and
// SongPlayAlongBank32Number instead of in a Tr entry.
constexpr uint8_t kThruTrack = 8;

}  // namespace

void TBandWindow::CreateModalMessageDlg() {
    // Each dialog is made on first use, with this window as its parent, and then kept. Later calls
    // reuse the same object.
    if (!ModalMessageDlg)
        ModalMessageDlg = new TMODALMESSAGEDLG(this);
}

void TBandWindow::CreateSongMemoDialog() {
    if (!SongMemoDialog)
        SongMemoDialog = new TSONGMEMODIALOG(this);
}

void TBandWindow::StartModalMessageDlg() {
    CreateModalMessageDlg();
    ModalMessageDlg->show();
    // The shown dialog's native id is published in ModalMessageWIndow, and EndModalMessageDlg sets
    // it back to 0.
    ModalMessageWIndow = static_cast<uint64_t>(ModalMessageDlg->winId());
}

void TBandWindow::EndModalMessageDlg() {
    if (ModalMessageDlg)
        ModalMessageDlg->hide();
    // Hiding also sets ModalMessageShowOKButton back to true for the next message.
    ModalMessageShowOKButton = true;
    ModalMessageWIndow = 0;
}

void TBandWindow::ModalMessage(const std::string& TheMessage) {
    // An empty message closes the dialog. Any other text shows the dialog, creating it if needed,
    // and replaces its text.
    if (TheMessage.empty()) {
        EndModalMessageDlg();
        return;
    }
    StartModalMessageDlg();
    ModalMessageDlg->Update(TheMessage);
}

void TBandWindow::StartSongMemoDialog() {
    CreateSongMemoDialog();
    // The memo is filled before the dialog shows, and the shown dialog's id is then published in
    // SongMemoWindow.
    SongMemoDialog->PutMemoIn();
    SongMemoDialog->show();
    SongMemoWindow = static_cast<uint64_t>(SongMemoDialog->winId());
}

LRESULT TBandWindow::StartBarStyleChangeDlg(WPARAM, LPARAM) {
    StyleChangeWindow = ShowBarStyleChangeDlg();
    return 0;
}

LRESULT TBandWindow::EndBarStyleChangeDlg(WPARAM, LPARAM) {
    HideBarStyleChangeDlg();
    repaint();
    StyleChangeWindow = 0;
    return 0;
}

LRESULT TBandWindow::StartVisualMetronomeDlg(WPARAM, LPARAM) {
    // The metronome shows only during playback. Its window is adjusted when its wide state does
    // not match a numerator above 9, so 11/8 needs wide and 4/4 needs narrow. Focus goes back to
    // GWindow through a posted request.
    if (!PlayBackHappening)
        return 0;
    const bool wantWide = Shared->OddTimeSigNumerator > 9;
    if (wantWide != VisualMetronomeIsWide())
        AdjustVisualMetronomeWindow();
    VisualMetronomeWindow = ShowVisualMetronome();
    PostSetFocus(GWindow);
    return 0;
}

LRESULT TBandWindow::EndVisualMetronomeDlg(WPARAM, LPARAM) {
    // A second end does nothing, because the id is already 0.
    if (VisualMetronomeWindow == 0)
        return 0;
    HideVisualMetronome();
    repaint();
    VisualMetronomeWindow = 0;
    return 0;
}

LRESULT TBandWindow::SongMemoPutMemoIn(WPARAM, LPARAM) {
    CreateSongMemoDialog();
    SongMemoDialog->PutMemoIn();
    return 0;
}

LRESULT TBandWindow::SongMemoUpdate(WPARAM, LPARAM) {
    CreateSongMemoDialog();
    SongMemoDialog->UpdatePressed();
    return 0;
}

LRESULT TBandWindow::EndSongMemoDialog(WPARAM, LPARAM) {
    if (!SongMemoDialog)
        return 0;
    // The frame position and size are saved into JVWI as 16-bit values even when the dialog is
    // already hidden. Hiding and the repaint run only while its id is published.
    const QRect r = SongMemoDialog->frameGeometry();
    JVWI->SongMemoXPosition = static_cast<int16_t>(r.left());
    JVWI->SongMemoYPosition = static_cast<int16_t>(r.top());
    JVWI->SongMemoWidth = static_cast<int16_t>(r.width());
    JVWI->SongMemoHeight = static_cast<int16_t>(r.height());
    if (SongMemoWindow != 0) {
        SongMemoDialog->hide();
        repaint();
        SongMemoWindow = 0;
    }
    return 0;
}

void TBandWindow::NewTempo(int32_t TheTempo) {
    SetUserTempo(TheTempo);
}

void TBandWindow::KeyPressedForTempoChange(int32_t Key) {
    ChangeTempoBy(TempoKeyStep(Key, ShiftHeld()));
}

LRESULT TBandWindow::Menu495(WPARAM, LPARAM) {
    // NextChordDisplayType is given the Shift state along with the current type, and the new type
    // is applied at once.
    JVWI->xChordDisplayType = NextChordDisplayType(JVWI->xChordDisplayType, ShiftHeld());
    ActOnNewChordDisplayType();
    return 0;
}

LRESULT TBandWindow::UpdateMeter(WPARAM wParam, LPARAM lParam) {
    // Meter updates are dropped while MIDI files are batch created or many songs are loading.
    if (!BatchCreatingMIDIFiles && !LoadingLotsOfSongs)
        JVW4UpdateMeter(static_cast<int64_t>(wParam), lParam);
    return 0;
}

LRESULT TBandWindow::NewKeyNumPressed(WPARAM wParam, LPARAM lParam) {
    if (SoloPreventsMessage())
        return 0;
    // A nonzero lParam sends the key to PartialTranspose, and 0 takes the ordinary key path. A
    // solo can block both.
    if (lParam != 0)
        PartialTranspose(static_cast<int64_t>(wParam), lParam);
    else
        JVW2NewKeyNumPressed(static_cast<int64_t>(wParam), lParam);
    return 0;
}

LRESULT TBandWindow::UpdateGM2PatchInBox(WPARAM, LPARAM lParam) {
    // lParam packs the LSB in bits 0 to 7, the MSB in bits 8 to 15 and a store flag in bits 16 to
    // 31. For example, 0x10205 stores MSB 2 and LSB 5.
    const uint8_t lsb = static_cast<uint8_t>(lParam & 0xFF);
    const uint8_t msb = static_cast<uint8_t>((lParam >> 8) & 0xFF);
    const bool store = ((lParam >> 16) & 0xFFFF) != 0;
    const uint8_t key = CurrentFunctionKey;
    // Only function keys 3 to 10 store banks, through TrackOfFunction[key - 3], so key 3 reads
    // entry 0. A missing Tr entry leaves the banks alone. The synth window is refreshed whatever
    // was stored, with key + 41 shifted left by 16 as its code.
    if (store && key > 2 && key <= 10) {
        const uint8_t track = TrackOfFunction[key - 3];
        if (track == kThruTrack) {
            SongPlayAlongBank0Number = msb;
            SongPlayAlongBank32Number = lsb;
        } else if (Tr[track]) {
            Tr[track]->Bank0 = msb;
            Tr[track]->Bank32 = lsb;
        }
    }
    TSynthWindow_GroupBoxPressed(23, static_cast<int64_t>(key + 41) << 16);
    GoSynthWindowFixInstrumentLabel();
    return 0;
}

LRESULT TBandWindow::JVWStopMessage(WPARAM, LPARAM) {
    JVWStopChosen(0);
    return 0;
}

LRESULT TBandWindow::NowLoadInJazzSWStyle(WPARAM, LPARAM) {
    LoadInJazzSWStyle();
    return 0;
}

LRESULT TBandWindow::PlayThisSongOrStyleMsg(WPARAM wParam, LPARAM lParam) {
    // The message is ignored while x4ModeToSimulativeTHActive is set.
    if (!x4ModeToSimulativeTHActive)
        JVW3PlayThisSongOrStyleMsg(static_cast<int64_t>(wParam), lParam);
    return 0;
}

LRESULT TBandWindow::LoadUserStyles(WPARAM, LPARAM) {
    return JVWChooseAUserSTYStyle();
}

void TBandWindow::ShowNumbers(bool aOn) {
    JVWI->NumberDisplayWanted = aOn;
}

void TBandWindow::CustomizeToolbar() {
    // RelayoutStrips gets the piano strip state, the bottom of W7 (W7Y + W7H), SSY and SSH. The
    // piano strip is shown or hidden only when the result asks for it. kToolBarChangedMessage is
    // posted only when the strips were laid out again.
    const StripRelayout r = RelayoutStrips(PianoStripVisible(), W7Y + W7H, SSY, SSH);
    if (r.piano != PianoStripChange::None)
        ShowPianoStrip(r.piano == PianoStripChange::Show, PianoH);
    if (r.relaid)
        PostMessage(handle(), kToolBarChangedMessage, 0, 0);
}

// The docked tool bar draws every mode alike.
void TBandWindow::SetDockedMainToolBarToCurrentMode() {}

void TBandWindow::AppMinimize() {
    // The memo dialog is hidden and shown again only while its id is published, so a memo closed
    // through EndSongMemoDialog stays closed on restore.
    if (SongMemoWindow != 0 && SongMemoDialog)
        SongMemoDialog->hide();
}

void TBandWindow::AppRestore() {
    if (SongMemoWindow != 0 && SongMemoDialog)
        SongMemoDialog->show();
    Wtpjvw::SafeYield();
}
