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

    // Menu commands, their handlers, copy and remote messages

    // Post-paint start-up, splash and factory settings

    // Languages, second start hand-off and the about box
    {WM_COPYDATA, &TBandWindow::WMCopyData},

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
