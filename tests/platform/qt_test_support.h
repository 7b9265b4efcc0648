// Test helpers: the application the message layer needs, and waiting on the
// event loop for a condition with a time limit.
#pragma once

#include <functional>
#include <vector>

#include "platform/message_dispatch.h"

// Runs the event loop until `done` holds; false when `limitMs` passed first.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 5000);

// A window that records what it receives and answers with `answer`.
class RecordingWindow : public MessageReceiver {
  public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool onUiThread;
        bool operator==(const Received&) const = default;
    };
    RecordingWindow();
    ~RecordingWindow() override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int countOf(UINT message) const;

    HWND handle;
    std::vector<Received> received;
    LRESULT answer = 0;
    // Runs after recording, inside the handler.
    std::function<void(UINT, WPARAM)> onMessage;
};
