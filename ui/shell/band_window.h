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

    // --- Deferred hooks, accelerators, modeless dialogs and tempo ---

    // --- Menu commands, their handlers, copy and remote messages ---

    // --- Post-paint start-up, splash and factory settings ---

    // --- Languages, second start hand-off and the about box ---
    // An argument of a later start (see instance_hand_off.h).
    LRESULT WMCopyData(WPARAM wParam, LPARAM lParam);

    // --- Flash messages, feature browser, tips and add-ons ---

    // --- Preferences and song dialogs ---

  private:
    HWND handle_ = 0;
};

// The main window; none until it is created.
extern TBandWindow* BandWindow;
// Always refers to BandWindow once the main window exists.
extern TBandWindow** gMain;
