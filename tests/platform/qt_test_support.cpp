#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// One application for the whole test program. A QApplication rather than a
// QCoreApplication, so that the message boxes can be tested too.
class QtApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "test_platform";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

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
