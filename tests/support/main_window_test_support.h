// A stand-in main window for the request tests: it registers itself as
// GWindow, records every message it receives and answers from a table.
#pragma once

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"

struct ReceivedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const ReceivedMessage&) const = default;
};

class RecordingMainWindow : public MessageReceiver {
  public:
    RecordingMainWindow() : handle(CreateWindowHandle(*this)) { GWindow = handle; }
    ~RecordingMainWindow() override {
        DestroyWindowHandle(handle);
        GWindow = 0;
    }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        received.push_back({message, wParam, lParam});
        if (onMessage) {
            onMessage(message, wParam, lParam);
        }
        const auto it = answers.find(message);
        return it == answers.end() ? 0 : it->second;
    }

    HWND handle;
    std::vector<ReceivedMessage> received;
    std::map<UINT, LRESULT> answers;
    std::function<void(UINT, WPARAM, LPARAM)> onMessage;
};

// The Qt event loop the message layer runs on, made once for the process.
inline void EnsureEventLoop() {
    static int argc = 1;
    static char name[] = "test_core";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        new QCoreApplication(argc, argv);
    }
}

// Runs the event loop until `done` holds or `limitMs` passed.
inline bool RunEventLoopUntil(const std::function<bool()>& done, int limitMs = 2000) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= limit) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
