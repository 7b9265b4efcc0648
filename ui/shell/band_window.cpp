/*
 * Defines the main window's globals and a static table that maps window message numbers to the
 * window's member handlers. Dispatch scans the table in order and calls the first handler listed
 * for the message. The constructor builds the menu bar, gets a window handle and makes itself the
 * target of BandWindow, gMain and GWindow. The destructor clears each of these only while it still
 * refers to this window.
 */
#include "ui/shell/band_window.h"

#include <QVBoxLayout>
#include <iterator>

#include "core/main_window_requests.h"

// Set by the constructor and cleared by the destructor; gMain then points to this variable rather
// than to the window.
TBandWindow* BandWindow = nullptr;
TBandWindow** gMain = nullptr;

namespace {

using MessageHandler = LRESULT (TBandWindow::*)(WPARAM, LPARAM);

// One row of the map: a message number and the member to run for it. The lookup takes the first
// row that matches, so if a number were listed twice only its first row would run. The final row
// has no handler and never matches, and headings with no rows below them add nothing to dispatch.
struct MessageRow {
    UINT message;
    MessageHandler handler;
};

// Each group keeps its rows under its own heading.
const MessageRow kMessageMap[] = {
    // Creation, set-up, first show, close and destruction
    {1324, &TBandWindow::FinalInit},
    {1325, &TBandWindow::PostedPaintRoutinesAreDone},
    {1327, &TBandWindow::ToolBarIsDockedOrChanged},
    {2059, &TBandWindow::JVWFileLoadChosen},

    // Engine rings, the 10 ms timer, window timers and the juke box
    {WM_USER + 19, &TBandWindow::DLLMessage},
    {WM_USER + 1000, &TBandWindow::PianoNotePressed},
    {2048, &TBandWindow::ForceUnDraw},
    {2054, &TBandWindow::WriteHarmonyNames},
    {kRedrawNotationMessage, &TBandWindow::ReDrawNotationWindow},
    {kScrollNotationToRowMessage, &TBandWindow::ScrollNotationWindowToHRow},
    {2057, &TBandWindow::SyncCurrentCellAndNOW},
    {kNotationTrackMessage, &TBandWindow::ChangeNotationTrackTo},
    {WM_TIMER, &TBandWindow::WMTimer},
    {WM_USER + 1001, &TBandWindow::PlaybackHighlightBar},
    {WM_USER + 26, &TBandWindow::NotationHighlightNoteAndMoveToNOW},
    {WM_USER + 1003, &TBandWindow::GoAfterLoad},
    {WM_USER + 1011, &TBandWindow::ProperDrawPartMarker},
    {WM_USER + 1036, &TBandWindow::SetFocusToThisWindow},
    {WM_USER + 1053, &TBandWindow::RedrawBigLyricsWindow},
    {WM_USER + 103, &TBandWindow::PrintAChildWindow},
    {WM_USER + 105, &TBandWindow::PrinterError},
    {WM_USER + 106, &TBandWindow::TitleHasChangedFromPrintDialog},
    {WM_USER + 108, &TBandWindow::D32IsFinished},

    // Deferred hooks, accelerators, modeless dialogs and tempo
    {kHookMessage, &TBandWindow::JVWHookRoutine},
    {WM_SYSKEYDOWN, &TBandWindow::WMSYSKEYDOWN},
    {WM_SYSCOMMAND, &TBandWindow::WMSysCommand},
    {WM_ACTIVATE, &TBandWindow::WMActivate},
    {WM_QUERYNEWPALETTE, &TBandWindow::WMQueryNewPalette},
    {WM_PALETTECHANGED, &TBandWindow::WMPaletteChanged},
    {WM_DRAWCLIPBOARD, &TBandWindow::WMDrawClipboard},
    {WM_CHANGECBCHAIN, &TBandWindow::WMChangeCBChain},
    {WM_SPOOLERSTATUS, &TBandWindow::WMSpoolerStatus},
    {WM_USER + 109, &TBandWindow::DisableOrEnableMenuHotkeys},
    {2064, &TBandWindow::UpdateReverbEtc},
    {WM_USER + 20, &TBandWindow::StartBarStyleChangeDlg},
    {WM_USER + 21, &TBandWindow::EndBarStyleChangeDlg},
    {WM_USER + 22, &TBandWindow::StartVisualMetronomeDlg},
    {WM_USER + 23, &TBandWindow::EndVisualMetronomeDlg},
    {WM_USER + 25, &TBandWindow::PlayThisSongOrStyleMsg},
    {WM_USER + 30, &TBandWindow::EndSongMemoDialog},
    {WM_USER + 31, &TBandWindow::SongMemoPutMemoIn},
    {WM_USER + 32, &TBandWindow::SongMemoUpdate},
    {kMenuCommandBase + 495, &TBandWindow::Menu495},
    {kMenuCommandBase + 109, &TBandWindow::LoadUserStyles},
    {kMeterMessage, &TBandWindow::UpdateMeter},
    {2065, &TBandWindow::NewKeyNumPressed},
    {2042, &TBandWindow::UpdateGM2PatchInBox},
    {kStopMessage, &TBandWindow::JVWStopMessage},
    {2050, &TBandWindow::NowLoadInJazzSWStyle},

    // Menu commands, their handlers, copy and remote messages
    {kRangeRouterMessage, &TBandWindow::HandleMultipleOldMenuItems9800},
    {WM_USER + 262, &TBandWindow::WM_RemoteDataProcess},
    {WM_USER + 263, &TBandWindow::WM_QuervaneFinished},
    {kMenuCommandBase + 54, &TBandWindow::AccelCtrlF10},
    {kMenuCommandBase + 588, &TBandWindow::Menu588},
    {kMenuCommandBase + 589, &TBandWindow::Menu589},
    {kMenuCommandBase + 590, &TBandWindow::Menu590},
    {kMenuCommandBase + 591, &TBandWindow::Menu591},
    {kMenuCommandBase + 592, &TBandWindow::Menu592},
    {kMenuCommandBase + 593, &TBandWindow::Menu593},
    {kMenuCommandBase + 594, &TBandWindow::Menu594},
    {kMenuCommandBase + 595, &TBandWindow::Menu595},
    {kMenuCommandBase + 596, &TBandWindow::Menu596},
    {kMenuCommandBase + 598, &TBandWindow::Menu598},
    {kMenuCommandBase + 599, &TBandWindow::Menu599},
    {kMenuCommandBase + 600, &TBandWindow::Menu600},
    {kMenuCommandBase + 1250, &TBandWindow::Menu1250},
    {kMenuCommandBase + 1252, &TBandWindow::Menu1252},
    {kMenuCommandBase + 1253, &TBandWindow::Menu1253},
    {kMenuCommandBase + 1254, &TBandWindow::Menu1254},
    {kMenuCommandBase + 9990, &TBandWindow::Menu9990},
    {kMenuCommandBase + 9991, &TBandWindow::Menu9991},
    {kMenuCommandBase + 9992, &TBandWindow::Menu9992},
    {kMenuCommandBase + 9999, &TBandWindow::AccelCtrlAltF12},

    // Post-paint start-up, splash and factory settings

    // Languages, second start hand-off and the about box
    {WM_COPYDATA, &TBandWindow::WMCopyData},

    // Flash messages, feature browser, tips and add-ons

    // Preferences and song dialogs

    {0, nullptr},
};

}  // namespace

// Zero margins and spacing let the menu bar and the client area sit flush with the window. Setting
// GWindow to the new handle makes messages addressed to the shared handle reach this window.
TBandWindow::TBandWindow(QWidget* owner) : TWindowForm(owner) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PROMENU = new QMenuBar(this);
    layout->setMenuBar(PROMENU);
    handle_ = CreateWindowHandle(*this);
    BandWindow = this;
    gMain = &BandWindow;
    GWindow = handle_;
}

// Each global is cleared only while it still refers to this window, so destroying a different
// window leaves the current main window's registration in place.
TBandWindow::~TBandWindow() {
    if (GWindow == handle_)
        GWindow = 0;
    DestroyWindowHandle(handle_);
    if (BandWindow == this) {
        BandWindow = nullptr;
        gMain = nullptr;
    }
}

// Scans the whole table on each message; a message without a row gets 0, the same result a handler
// may also return.
LRESULT TBandWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    for (const MessageRow& row : kMessageMap)
        if (row.handler != nullptr && row.message == message)
            return (this->*row.handler)(wParam, lParam);
    return 0;
}

// Uses the same match as handleMessage, so it reports true exactly for the messages that
// handleMessage would pass to a handler.
bool TBandWindow::HandlesMessage(UINT message) {
    for (const MessageRow& row : kMessageMap)
        if (row.handler != nullptr && row.message == message)
            return true;
    return false;
}
