// A main window for tests: questions are asked only once the program's main
// window exists, as in the program; its messages are not handled.
#pragma once

#include "core/pending_shell.h"
#include "platform/message_dispatch.h"

class TestMainWindow : public MessageReceiver {
  public:
    void open() { GWindow = CreateWindowHandle(*this); }
    void close() {
        DestroyWindowHandle(GWindow);
        GWindow = 0;
    }
    LRESULT handleMessage(UINT, WPARAM, LPARAM) override { return 0; }
};
