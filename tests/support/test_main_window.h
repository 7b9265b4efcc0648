// A main window for tests: questions are asked only once the program's main
// window exists, as in the program; its messages are not handled. A test
// that registers its own main window keeps it.
#pragma once

#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"

class TestMainWindow : public MessageReceiver {
  public:
    void open() {
        if (GWindow == 0)
            GWindow = handle_ = CreateWindowHandle(*this);
    }
    void close() {
        if (handle_ == 0)
            return;
        DestroyWindowHandle(handle_);
        if (GWindow == handle_)
            GWindow = 0;
        handle_ = 0;
    }
    LRESULT handleMessage(UINT, WPARAM, LPARAM) override { return 0; }

  private:
    HWND handle_ = 0;
};
