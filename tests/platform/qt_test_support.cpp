/*
 * Shared Qt test helpers. WaitUntil pumps the event loop until a condition holds or a time limit
 * passes, so tests never rest on fixed sleeps. RecordingWindow gets a window handle bound to
 * itself and logs each message with whether it arrived on the UI thread. Tests read that log
 * through countOf, and can react inside the handler through onMessage.
 */
#include "qt_test_support.h"

#include "support/qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>

JV_QT_TEST_APPLICATION("test_platform");

bool WaitUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    // Wakes the wait below when nothing else happens.
    QTimer heartbeat;
    heartbeat.start(5);
    while (!done()) {
        if (clock.elapsed() > limitMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

RecordingWindow::RecordingWindow() : handle(CreateWindowHandle(*this)) {}

RecordingWindow::~RecordingWindow() {
    DestroyWindowHandle(handle);
}

LRESULT RecordingWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back({message, wParam, lParam, QThread::currentThread() == qApp->thread()});
    if (onMessage) {
        onMessage(message, wParam);
    }
    return answer;
}

int RecordingWindow::countOf(UINT message) const {
    return static_cast<int>(std::count_if(received.begin(), received.end(),
                                          [&](const Received& r) { return r.message == message; }));
}
