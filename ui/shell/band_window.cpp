#include "ui/shell/band_window.h"

#include <QVBoxLayout>
#include <iterator>

#include "core/main_window_requests.h"

TBandWindow* BandWindow = nullptr;
TBandWindow** gMain = nullptr;

namespace {

using MessageHandler = LRESULT (TBandWindow::*)(WPARAM, LPARAM);

struct MessageRow {
    UINT message;
    MessageHandler handler;
};

// Each group keeps its rows under its own heading.
const MessageRow kMessageMap[] = {
    // Creation, set-up, first show, close and destruction

    // Engine rings, the 10 ms timer, window timers and the juke box

    // Deferred hooks, accelerators, modeless dialogs and tempo
    {kHookMessage, &TBandWindow::JVWHookRoutine},
    {kRangeRouterMessage, &TBandWindow::HandleMultipleOldMenuItems9800},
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

    // Post-paint start-up, splash and factory settings

    // Languages, second start hand-off and the about box

    // Flash messages, feature browser, tips and add-ons

    // Preferences and song dialogs

    {0, nullptr},
};

}  // namespace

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

TBandWindow::~TBandWindow() {
    if (GWindow == handle_)
        GWindow = 0;
    DestroyWindowHandle(handle_);
    if (BandWindow == this) {
        BandWindow = nullptr;
        gMain = nullptr;
    }
}

LRESULT TBandWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    for (const MessageRow& row : kMessageMap)
        if (row.handler != nullptr && row.message == message)
            return (this->*row.handler)(wParam, lParam);
    return 0;
}
