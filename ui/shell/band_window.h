// The main window: the program's one top-level frame and the address to which
// the engine, the helper programs and the program itself send and post their
// window messages. Its handlers live in the files of the work they do
// (band_window_*.cpp); the message map is in band_window.cpp.
#pragma once

#include <QMenuBar>
#include <cstdint>

#include "platform/message_dispatch.h"
#include "ui/shell/base_forms_widget.h"

class TBandWindow : public TWindowForm, public MessageReceiver {
    Q_OBJECT
  public:
    explicit TBandWindow(QWidget* owner = nullptr);
    ~TBandWindow() override;

    // Runs the handler the message map gives the message; 0 when none.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND handle() const { return handle_; }

    // The menu bar; every command item carries its command number.
    QMenuBar* PROMENU = nullptr;

    // --- Creation, set-up, first show, close and destruction ---

    // --- Engine rings, the 10 ms timer, window timers and the juke box ---
    LRESULT DLLMessage(WPARAM, LPARAM);
    LRESULT PianoNotePressed(WPARAM, LPARAM);
    LRESULT ForceUnDraw(WPARAM, LPARAM);
    LRESULT WriteHarmonyNames(WPARAM, LPARAM);
    LRESULT ReDrawNotationWindow(WPARAM, LPARAM);
    LRESULT ScrollNotationWindowToHRow(WPARAM, LPARAM);
    LRESULT SyncCurrentCellAndNOW(WPARAM, LPARAM);
    LRESULT ChangeNotationTrackTo(WPARAM, LPARAM);
    LRESULT WMTimer(WPARAM, LPARAM);
    LRESULT PlaybackHighlightBar(WPARAM, LPARAM);
    LRESULT NotationHighlightNoteAndMoveToNOW(WPARAM, LPARAM);
    LRESULT GoAfterLoad(WPARAM, LPARAM);
    LRESULT ProperDrawPartMarker(WPARAM, LPARAM);
    LRESULT SetFocusToThisWindow(WPARAM, LPARAM);
    LRESULT RedrawBigLyricsWindow(WPARAM, LPARAM);
    LRESULT PrintAChildWindow(WPARAM, LPARAM);
    LRESULT PrinterError(WPARAM, LPARAM);
    LRESULT TitleHasChangedFromPrintDialog(WPARAM, LPARAM);
    LRESULT D32IsFinished(WPARAM, LPARAM);
    // Loads (or composes) and plays the next juke-box song.
    bool LoadAndPlayCurrentJukeSong();

    // --- Deferred hooks, accelerators, modeless dialogs and tempo ---

    // --- Menu commands, their handlers, copy and remote messages ---

    // --- Post-paint start-up, splash and factory settings ---

    // --- Languages, second start hand-off and the about box ---

    // --- Flash messages, feature browser, tips and add-ons ---

    // --- Preferences and song dialogs ---

  private:
    HWND handle_ = 0;
};

// The main window; none until it is created.
extern TBandWindow* BandWindow;
// Always refers to BandWindow once the main window exists.
extern TBandWindow** gMain;
