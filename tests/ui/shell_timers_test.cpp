// The 10 ms timer with the simulated-post ring, and the main window's
// one-shot timers 853 to 871.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <thread>
#include <vector>

#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"
#include "platform/user_notices.h"
#include "platform/window_timers.h"
#include "song/timeline/song_positions.h"
#include "support/main_window_test_support.h"
#include "support/startup_fixture.h"
#include "ui/shell/band_window.h"
#include "ui/shell/constant_timer.h"
#include "ui/shell/juke_box.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Lets the event loop run for `ms`, timers included.
void RunFor(int ms) {
    // The predicate never holds, so the loop always runs for the full time.
    RunEventLoopUntil([] { return false; }, ms);
}

class ConstantTimerTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        // Closes the start-up main window and points MainWinHandle at a recording window, so
        // everything the timer sends is captured. FirstTimePaint false lets ticks do their work.
        mainWindow_.close();
        main_ = std::make_unique<RecordingMainWindow>();
        MainWinHandle = main_->handle;
        FirstTimePaint = false;
        EveryTenthTimerCount = 0;
        TimeForLastTranspose = 0;
    }
    void TearDown() override {
        // Stops the timer before the recording window is destroyed. It then sets FirstTimePaint
        // back to true and playback back to false.
        KillConstantTimer();
        FirstTimePaint = true;
        PlayBackHappening = false;
        main_.reset();
        StartUpTest::TearDown();
    }
    // One tick of the timer with the clock at `ms`.
    void Tick(uint32_t ms) { ConstantTimerProc(0, WM_TIMER, ConstantTimerHandle, ms); }
    // The sixth tick runs the slow work.
    void SlowTick(uint32_t ms) {
        EveryTenthTimerCount = 5;
        Tick(ms);
    }
    // Returns only the message numbers, in arrival order.
    std::vector<UINT> Messages() const {
        std::vector<UINT> out;
        for (const ReceivedMessage& m : main_->received)
            out.push_back(m.message);
        return out;
    }
    std::unique_ptr<RecordingMainWindow> main_;
};

TEST_F(ConstantTimerTest, NothingHappensBeforeTheFirstPaint) {
    // The message waits in the ring. While FirstTimePaint is true, a tick delivers nothing and
    // head still differs from tail. The first tick after it turns false delivers the message with
    // both parameters.
    ASSERT_TRUE(SimulatedPostMessage(main_->handle, 3000, 1, 2));
    FirstTimePaint = true;
    Tick(100);
    EXPECT_TRUE(main_->received.empty());
    EXPECT_NE(Shared->SimulatedPostMessageBufferHead, Shared->SimulatedPostMessageBufferTail);
    FirstTimePaint = false;
    Tick(110);
    EXPECT_EQ(main_->received, (std::vector<ReceivedMessage>{{3000, 1, 2}}));
}

// An engine thread queues messages while the running timer sends them on;
// all of them arrive, in order, with their parameters.
TEST_F(ConstantTimerTest, QueuedMessagesAreSentInOrderByTheRunningTimer) {
    ASSERT_TRUE(StartConstantTimer());
    constexpr int kCount = 1500;
    const HWND window = main_->handle;
    // SimulatedPostMessage fails while the ring is full, so the thread yields and retries. The
    // negative lParam checks that the sign survives. All 1500 messages get up to 20 seconds to
    // arrive.
    std::thread engine([window] {
        for (int i = 0; i < kCount; ++i)
            while (!SimulatedPostMessage(window, 3001, WPARAM(i), -LPARAM(i)))
                std::this_thread::yield();
    });
    const bool all = RunEventLoopUntil([&] { return main_->received.size() == kCount; }, 20000);
    engine.join();
    ASSERT_TRUE(all) << main_->received.size();
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(main_->received[size_t(i)], (ReceivedMessage{3001, WPARAM(i), -LPARAM(i)}));
    KillConstantTimer();
    EXPECT_FALSE(ConstantTimerRuns());
}

TEST_F(ConstantTimerTest, DamagedTailIsReportedAndDrainingStartsAtZero) {
    // A tail of 1000 is out of range. The tick reports it in a notice that starts with that value,
    // then drains from slot 0. It delivers the one entry placed there and leaves the tail equal to
    // the head, 1.
    ZQ = true;
    PMOKToDisplay = true;
    HeadlessNotices().reset();
    TSimulatedPostMessageBuffer entry{};
    entry.TheWindow = main_->handle;
    entry.TheMessage = 3002;
    Shared->SimulatedPostMessageBuffer[0] = entry;
    Shared->SimulatedPostMessageBufferTail = 1000;
    Shared->SimulatedPostMessageBufferHead = 1;
    Tick(10);
    EXPECT_EQ(Messages(), (std::vector<UINT>{3002}));
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text.rfind("SimulatedPost MessageBufferTail=1000", 0), 0u);
    EXPECT_EQ(Shared->SimulatedPostMessageBufferTail, 1);
}

TEST_F(ConstantTimerTest, HardStopFiresFiveTicksEarlyAndIsCleared) {
    // The stop fires once ThisLoopCount passes HardStopTick - 5. At 4795 the stop tick is kept; at
    // 4796 it fires and the tick is cleared to 0.
    PlayBackHappening = true;
    Shared->HardStopTick = 4800;
    ThisLoopCount = 4795;
    Tick(10);
    EXPECT_EQ(Shared->HardStopTick, 4800);
    ThisLoopCount = 4796;
    Tick(20);
    EXPECT_EQ(Shared->HardStopTick, 0);
}

TEST_F(ConstantTimerTest, TitleFollowsNowOnlyWhenItMovedMoreThanTenTicks) {
    // DisplayedNow follows WLNOW only when they differ by more than 10. 1010 - 1000 = 10 leaves it
    // alone, and 1000 - 989 = 11 updates it.
    NewVar->DisplayedNow = 1000;
    WLNOW = 1010;
    SlowTick(10);
    EXPECT_EQ(NewVar->DisplayedNow, 1000);
    WLNOW = 989;
    SlowTick(20);
    EXPECT_EQ(NewVar->DisplayedNow, 989);
}

TEST_F(ConstantTimerTest, SlowWorkRunsEverySixthTick) {
    // Starting from a count of 0, ticks one to five skip the slow work, and the sixth copies WLNOW
    // into DisplayedNow.
    NewVar->DisplayedNow = 0;
    WLNOW = 500;
    for (int i = 1; i <= 5; ++i) {
        Tick(uint32_t(i * 10));
        EXPECT_EQ(NewVar->DisplayedNow, 0) << i;
    }
    Tick(60);
    EXPECT_EQ(NewVar->DisplayedNow, 500);
}

// A key change each chorus: two chorus ends 4 seconds apart transpose once;
// one more than 5 seconds later transposes again.
TEST_F(ConstantTimerTest, ChorusEndTransposesAtMostOnceInFiveSeconds) {
    // The slow tick at 10000 comes more than five seconds after TimeForLastTranspose 0, so it
    // transposes. The tick at 14000 is only 4000 later, but 15001 is 5001 later and transposes
    // again. At 30000, a The480Count of 100 is too early in the bar. Each transpose posts hook 63,
    // and RunFor lets the posted hooks arrive.
    OriginalSongKeyNum = 2;
    SongChorusEnd = SheetBarOfSongBar(RCBarCount);
    SongGenericLoopDesirable = true;
    The480Count = 200;
    SlowTick(10000);
    SlowTick(14000);
    SlowTick(15001);
    The480Count = 100;  // too early in the bar
    SlowTick(30000);
    OriginalSongKeyNum = 0;
    RunFor(50);
    std::vector<WPARAM> hooks;
    for (const ReceivedMessage& m : main_->received)
        if (m.message == kHookMessage)
            hooks.push_back(m.wParam);
    EXPECT_EQ(hooks, (std::vector<WPARAM>{63, 63}));
    EXPECT_EQ(TimeForLastTranspose, 15001u);
}

class WindowTimerTest : public ConstantTimerTest {
  protected:
    void SetUp() override {
        ConstantTimerTest::SetUp();
        GWindow = 0;
        band_ = std::make_unique<TBandWindow>();
    }
    void TearDown() override {
        band_.reset();
        GWindow = main_->handle;
        ConstantTimerTest::TearDown();
    }
    std::unique_ptr<TBandWindow> band_;
};

// Timer 853 posts the next fake-book song while songs wait, then stops.
TEST_F(WindowTimerTest, FakeBookTimerRepeatsUntilTheCountIsSpent) {
    // While PrintFakeBookTotal is non-zero, each firing of timer 853 posts message 2062 to the
    // main window. At zero the timer kills itself, so KillTimer finds nothing and no more posts
    // arrive.
    NewVar->PrintFakeBookTotal = 2;
    ASSERT_NE(SetTimer(band_->handle(), 853, 10), 0u);
    ASSERT_TRUE(RunEventLoopUntil([&] { return main_->received.size() >= 2; }));
    EXPECT_EQ(main_->received[0], (ReceivedMessage{2062, 0, 0}));
    EXPECT_EQ(main_->received[1], (ReceivedMessage{2062, 0, 0}));
    NewVar->PrintFakeBookTotal = 0;
    RunFor(100);
    EXPECT_FALSE(KillTimer(band_->handle(), 853));
    const size_t posted = main_->received.size();
    RunFor(50);
    EXPECT_EQ(main_->received.size(), posted);
}

// Every other id fires once: its handler kills it first.
TEST_F(WindowTimerTest, OneShotTimersStopThemselves) {
    // Each id gets 100 ms to fire. KillTimer returning false shows that its handler had already
    // killed it.
    for (uint64_t id : {854u, 859u, 862u, 864u, 866u, 867u}) {
        ASSERT_NE(SetTimer(band_->handle(), id, 10), 0u) << id;
        RunFor(100);
        EXPECT_FALSE(KillTimer(band_->handle(), id)) << id;
    }
}

// Timer 861 loads and plays the current juke-box song.
TEST_F(WindowTimerTest, JukeBoxTimerLoadsTheCurrentSong) {
    std::vector<std::string> loaded;
    // Loading and playing are replaced: loadSong records the song name and play does nothing. The
    // set has one song and no delay between songs, and after the load CurrentJukeSong has moved on
    // to 1.
    gJukeBox = DefaultJukeBoxServices();
    gJukeBox.loadSong = [&] { loaded.push_back(NewVar->gUserSongNameBig.str()); };
    gJukeBox.play = [] {};
    std::vector<PString<255>> list(1);
    list[0] = "/songs/one.SGU";
    std::vector<int32_t> order{0};
    GJukeSetList = list.data();
    GJukePlayOrder = order.data();
    JukeSetCount = 1;
    JVWI->JukeDelayBetweenSongs = 0;
    CurrentJukeSong = 0;
    DoingJukeBoxPlay = true;
    ASSERT_NE(SetTimer(band_->handle(), 861, 10), 0u);
    ASSERT_TRUE(RunEventLoopUntil([&] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, std::vector<std::string>{"/songs/one.SGU"});
    EXPECT_EQ(CurrentJukeSong, 1);
    // The list and order globals point into local vectors, so they are cleared, and the services
    // restored, before the test ends.
    DoingJukeBoxPlay = false;
    GJukeSetList = GJukePlayOrder = nullptr;
    gJukeBox = DefaultJukeBoxServices();
}

}  // namespace
