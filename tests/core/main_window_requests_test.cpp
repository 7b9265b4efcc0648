/*
 * Tests how the program's requests reach its main window: a sent request runs the window's handler
 * before the call returns and hands back the handler's answer, while a posted one only arrives
 * once the event loop runs. While a RecordingMainWindow exists, requests reach it; it logs each
 * message in received and replies from its answers map. The fixture clears GWindow so a test has a
 * main window only while it holds one, and drains the queue on teardown. Tests cover a missing or
 * destroyed window, a full queue, fixed-purpose requests and menu commands.
 */
#include "core/main_window_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/globals_gen.h"
#include "core/menu_commands.h"
#include "support/main_window_test_support.h"
#include "support/records_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class MainWindowRequests : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // Posted requests need the event loop to be delivered, so it must exist before any test
        // posts.
        EnsureEventLoop();
        GWindow = 0;
    }
    void TearDown() override {
        // Delivers whatever a test left posted while its state still stands, so no message spills
        // into the next test.
        ProcessMessages();
        GWindow = 0;
        RecordsTest::TearDown();
    }
};

// Used to prove that failing requests give up at once instead of waiting for a window.
int64_t ElapsedMs(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST_F(MainWindowRequests, ASentHookRunsBeforeTheCallReturnsAndAPostedOneLater) {
    RecordingMainWindow window;
    // The window answers kHookMessage with 42, and a sent JVWHook returns that answer as its own
    // result.
    window.answers[kHookMessage] = 42;
    EXPECT_EQ(JVWHook(11, true, 0), 42);
    EXPECT_EQ(window.received, (std::vector<ReceivedMessage>{{kHookMessage, 11, 0}}));

    // With false the hook is posted: the call returns nonzero for a successful post, and the
    // message with 74 and 9 arrives only when the loop runs.
    EXPECT_NE(JVWHook(74, false, 9), 0);
    EXPECT_EQ(window.received.size(), 1u);  // not yet: the caller returns first
    // RunEventLoopUntil runs the loop until the condition holds and returns false if it never
    // does.
    ASSERT_TRUE(RunEventLoopUntil([&] { return window.received.size() == 2; }));
    EXPECT_EQ(window.received[1], (ReceivedMessage{kHookMessage, 74, 9}));
}

// Without a main window a post goes nowhere, and says so at once instead of
// reporting it as done.
TEST_F(MainWindowRequests, PostsWithoutAMainWindowReportFailureAtOnce) {
    const auto start = Clock::now();
    EXPECT_FALSE(PostMessageForSure(0, kHookMessage, 1, 0));
    EXPECT_EQ(JVWHook(1, false, 0), 0);
    EXPECT_FALSE(PostMenuItem(450));
    EXPECT_FALSE(PostMenuItemForSure(450));
    EXPECT_EQ(JVWHook(11, true, 0), 0);
    EXPECT_EQ(MenuItem(450), 0);
    EXPECT_EQ(JVWStop(), 0);
    // SetMeter and ShowModalMessage return nothing; the modal text is still kept in
    // NV2->ShowModalString, as the next check shows.
    SetMeter(50);
    ShowModalMessage("kept for the window");
    EXPECT_EQ(NV2->ShowModalString.str(), "kept for the window");
    EXPECT_LT(ElapsedMs(start), 1000);

    // A window built and destroyed leaves a handle that no longer names a window, and the reliable
    // post must fail quickly for it too.
    HWND gone = 0;
    {
        RecordingMainWindow window;
        gone = window.handle;
    }
    EXPECT_FALSE(PostMessageForSure(gone, kHookMessage, 1, 0));
    EXPECT_LT(ElapsedMs(start), 1000);
}

TEST_F(MainWindowRequests, AReliablePostWaitsForRoomInAFullQueue) {
    RecordingMainWindow window;
    // Posting WM_USER until PostMessage fails fills the window's queue.
    while (PostMessage(window.handle, WM_USER, 0, 0)) {
    }
    bool posted = false;
    // The reliable post runs on another thread because it blocks until the queue has room; after a
    // 50 ms pause ProcessMessages on this thread empties the queue so the poster can finish.
    std::thread poster([&] { posted = PostMessageForSure(window.handle, kHookMessage, 71, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ProcessMessages();
    poster.join();
    EXPECT_TRUE(posted);
    // The first drain ran before the poster's message went in, so a second drain is needed to
    // deliver it.
    ProcessMessages();
    ASSERT_FALSE(window.received.empty());
    EXPECT_EQ(window.received.back(), (ReceivedMessage{kHookMessage, 71, 0}));
}

TEST_F(MainWindowRequests, FixedPurposeRequests) {
    RecordingMainWindow window;
    HoldNotationRedraws = true;
    RedrawTheNotationWindow();
    HoldNotationRedraws = false;
    ChangeNotationTrackTo(6);
    RedrawChordSheet();
    ShowModalMessage("Hello");
    // SetMeter and JVWStop below are sent, not posted, which is why their messages lead the list
    // although they are made last; the posted ones keep the order they were made in.
    EXPECT_TRUE(window.received.empty());  // all posted
    SetMeter(30);
    JVWStop();
    ProcessMessages();
    EXPECT_EQ(window.received, (std::vector<ReceivedMessage>{{kMeterMessage, 30, 0},
                                                             {kStopMessage, 0, 0},
                                                             {kNotationTrackMessage, 6, 0},
                                                             {kRedrawNotationMessage, 0, 0},
                                                             {kHookMessage, 44, 0}}));
    EXPECT_EQ(NV2->ShowModalString.str(), "Hello");
}

TEST_F(MainWindowRequests, TheChordSheetRedrawsAlikeFromAllThreeFormsButNotInAutomation) {
    // The hook lambda captures nothing, so the counter is static and is reset by hand for each
    // run.
    static int redraws = 0;
    redraws = 0;
    ChordSheetRedrawHook = [] { ++redraws; };
    RedrawTheSSWindow();
    RedrawTheSSWindow(false);
    RedrawTheSSWindow(false, false);
    EXPECT_EQ(redraws, 3);
    // With THACtive set, neither form redraws, so the count stays at 3; the hook is cleared
    // afterwards so later tests are not counted.
    THACtive = true;
    RedrawTheSSWindow();
    RedrawTheSSWindow(true, true);
    THACtive = false;
    ChordSheetRedrawHook = nullptr;
    EXPECT_EQ(redraws, 3);
}

TEST_F(MainWindowRequests, MenuItemSendsTheCommandThenTheRouterUnlessAnswered) {
    RecordingMainWindow window;
    window.answers[kRangeRouterMessage] = 5;
    // MenuItem(n) sends kMenuCommandBase + n, and only if that answer is zero sends
    // kRangeRouterMessage carrying n, returning the router's answer.
    EXPECT_EQ(MenuItem(120), 5);
    EXPECT_EQ(window.received, (std::vector<ReceivedMessage>{{kMenuCommandBase + 120, 0, 0},
                                                             {kRangeRouterMessage, 120, 0}}));

    // The router message is itself the command message of 9800.
    window.received.clear();
    window.answers.erase(kRangeRouterMessage);
    MenuItem(9800);
    EXPECT_EQ(window.received, (std::vector<ReceivedMessage>{{kRangeRouterMessage, 0, 0},
                                                             {kRangeRouterMessage, 9800, 0}}));

    window.received.clear();
    window.answers[kRangeRouterMessage] = 5;
    window.answers[kMenuCommandBase + 77] = 0x100000000LL;  // only the low 32 bits count
    window.answers[kMenuCommandBase + 78] = 3;
    // The answer for 77 has zero low bits, so it counts as unanswered and the router's 5 is
    // returned; 78's answer 3 is nonzero, so no router message follows and the command is the last
    // one received.
    EXPECT_EQ(MenuItem(77), 5);
    EXPECT_EQ(MenuItem(78), 3);
    EXPECT_EQ(window.received.back(), (ReceivedMessage{kMenuCommandBase + 78, 0, 0}));
}

TEST_F(MainWindowRequests, PostedCommandsArriveAsTwoMessagesInOrder) {
    RecordingMainWindow window;
    // Both post forms succeed with a window and deliver nothing until the loop runs; each command
    // then arrives as its command message followed by the router message with the same number.
    EXPECT_TRUE(PostMenuItem(535));
    EXPECT_TRUE(PostMenuItemForSure(450));
    EXPECT_TRUE(window.received.empty());
    ASSERT_TRUE(RunEventLoopUntil([&] { return window.received.size() == 4; }));
    EXPECT_EQ(window.received, (std::vector<ReceivedMessage>{{kMenuCommandBase + 535, 0, 0},
                                                             {kRangeRouterMessage, 535, 0},
                                                             {kMenuCommandBase + 450, 0, 0},
                                                             {kRangeRouterMessage, 450, 0}}));
}

}  // namespace
