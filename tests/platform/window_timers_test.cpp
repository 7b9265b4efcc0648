#include "platform/window_timers.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>
#include <thread>

#include "qt_test_support.h"

namespace {

// A witness timer on its own window stands in for "a while later", so that no
// assertion rests on a fixed sleep.
class WindowTimers : public ::testing::Test {
  protected:
    // Runs the event loop until the witness has fired `ticks` times at 20 ms.
    void letTimePass(int ticks) {
        RecordingWindow witness;
        ASSERT_EQ(SetTimer(witness.handle, 1, 20), 1u);
        ASSERT_TRUE(WaitUntil([&] { return witness.countOf(WM_TIMER) >= ticks; }));
    }
    RecordingWindow window;
};

TEST_F(WindowTimers, APeriodicTimerSendsWmTimerWithItsIdUntilKilled) {
    ASSERT_EQ(SetTimer(window.handle, 853, 10), 853u);
    ASSERT_TRUE(WaitUntil([&] { return window.countOf(WM_TIMER) >= 3; }));
    for (const auto& r : window.received) {
        EXPECT_EQ(r.message, WM_TIMER);
        EXPECT_EQ(r.wParam, 853u);
        EXPECT_EQ(r.lParam, 0);
        EXPECT_TRUE(r.onUiThread);
    }
    EXPECT_TRUE(KillTimer(window.handle, 853));
    const int atKill = window.countOf(WM_TIMER);
    letTimePass(5);
    EXPECT_EQ(window.countOf(WM_TIMER), atKill);
    EXPECT_FALSE(KillTimer(window.handle, 853));
}

TEST_F(WindowTimers, AHandlerThatKillsItsTimerStopsItThere) {
    // The repeating fake-book timer kills itself when its work runs out.
    int runsLeft = 3;
    window.onMessage = [&](UINT message, WPARAM id) {
        if (message == WM_TIMER && --runsLeft == 0) {
            KillTimer(window.handle, id);
        }
    };
    SetTimer(window.handle, 853, 10);
    letTimePass(5);
    EXPECT_EQ(window.countOf(WM_TIMER), 3);
}

TEST_F(WindowTimers, AOneShotTimerFiresOnce) {
    ASSERT_EQ(SetOneShotTimer(window.handle, 862, 10), 862u);
    letTimePass(5);
    EXPECT_EQ(window.received, (std::vector<RecordingWindow::Received>{{WM_TIMER, 862, 0, true}}));
    EXPECT_FALSE(KillTimer(window.handle, 862));
}

TEST_F(WindowTimers, SettingAOneShotAgainRestartsItsDelay) {
    QElapsedTimer clock;
    qint64 firedAt = -1;
    qint64 restartedAt = -1;
    window.onMessage = [&](UINT, WPARAM) { firedAt = clock.elapsed(); };
    clock.start();
    SetOneShotTimer(window.handle, 866, 40);
    SetOneShotTimer(window.handle, 866, 40);  // at once again: still one timer
    // Restarted from an earlier timer's handler, so that it cannot have fired
    // yet even on a slow machine.
    RecordingWindow witness;
    witness.onMessage = [&](UINT, WPARAM) {
        restartedAt = clock.elapsed();
        SetOneShotTimer(window.handle, 866, 300);
    };
    SetOneShotTimer(witness.handle, 2, 10);
    ASSERT_TRUE(WaitUntil([&] { return firedAt >= 0; }));
    letTimePass(3);
    ASSERT_GE(restartedAt, 0);
    EXPECT_EQ(window.countOf(WM_TIMER), 1);
    // Never early; one millisecond of slack for the whole-millisecond clock.
    EXPECT_GE(firedAt - restartedAt, 299);
}

TEST_F(WindowTimers, KillingALiveOneShotStopsIt) {
    SetOneShotTimer(window.handle, 857, 40);
    EXPECT_TRUE(KillTimer(window.handle, 857));
    letTimePass(4);
    EXPECT_TRUE(window.received.empty());
}

TEST_F(WindowTimers, TimersAreKeptPerWindowAndId) {
    RecordingWindow other;
    SetTimer(window.handle, 7, 10);
    SetTimer(other.handle, 7, 10);
    SetTimer(window.handle, 8, 10);
    EXPECT_TRUE(KillTimer(window.handle, 7));
    const int at7 = window.countOf(WM_TIMER);
    ASSERT_TRUE(WaitUntil(
        [&] { return other.countOf(WM_TIMER) >= 2 && window.countOf(WM_TIMER) >= at7 + 2; }));
    for (std::size_t i = static_cast<std::size_t>(at7); i < window.received.size(); ++i) {
        EXPECT_EQ(window.received[i].wParam, 8u);
    }
    KillTimer(window.handle, 8);
    KillTimer(other.handle, 7);
}

TEST_F(WindowTimers, ADestroyedWindowsTimersStop) {
    auto doomed = std::make_unique<RecordingWindow>();
    const HWND handle = doomed->handle;
    SetTimer(handle, 869, 10);
    SetOneShotTimer(handle, 870, 30);
    doomed.reset();  // the receiver is gone; a timer reaching it would crash
    letTimePass(4);
    EXPECT_FALSE(KillTimer(handle, 869));
    EXPECT_FALSE(KillTimer(handle, 870));
}

TEST_F(WindowTimers, BadRequestsStartNothing) {
    EXPECT_EQ(SetTimer(424242, 1, 10), 0u);         // no such window
    EXPECT_EQ(SetTimer(window.handle, 0, 10), 0u);  // a window's timer needs an id
    EXPECT_EQ(SetTimer(0, 901, 10), 0u);            // no window and no callback
    EXPECT_EQ(SetOneShotTimer(0, 901, 10), 0u);
    EXPECT_FALSE(KillTimer(window.handle, 1));
}

TEST_F(WindowTimers, AWindowlessTimerCallsItsCallbackWithItsOwnId) {
    struct Call {
        HWND window;
        UINT message;
        std::uint64_t id;
    };
    std::vector<Call> calls;
    const auto record = [&](HWND w, UINT m, std::uint64_t id, std::uint32_t) {
        calls.push_back({w, m, id});
    };
    const std::uint64_t id = SetTimer(0, 901, 10, record);
    ASSERT_NE(id, 0u);
    const std::uint64_t second = SetTimer(0, 901, 10, record);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, id);                       // the id asked for is not one of the running ones
    EXPECT_EQ(SetTimer(0, id, 10, record), id);  // a running one's id restarts it
    EXPECT_TRUE(KillTimer(0, second));
    ASSERT_TRUE(WaitUntil([&] { return calls.size() >= 3; }));
    for (const Call& c : calls) {
        EXPECT_EQ(c.window, 0u);
        EXPECT_EQ(c.message, WM_TIMER);
        EXPECT_EQ(c.id, id);
    }
    EXPECT_TRUE(KillTimer(0, id));
    const std::size_t atKill = calls.size();
    letTimePass(4);
    EXPECT_EQ(calls.size(), atKill);
}

TEST_F(WindowTimers, TimersCannotBeSetFromAnotherThread) {
    std::uint64_t answered = 1;
    std::thread other([&] { answered = SetTimer(window.handle, 5, 10); });
    other.join();
    EXPECT_EQ(answered, 0u);
}

}  // namespace
