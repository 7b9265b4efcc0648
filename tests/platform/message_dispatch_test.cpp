/*
 * Checks a Windows-style message layer. SendMessage runs a window's handler at once and returns
 * its answer. PostMessage queues messages, which are delivered in post order by ProcessMessages or
 * by the event loop on the UI thread, from whatever thread posted them. Each RecordingWindow
 * records every delivery, including whether it ran on the UI thread. Posting fails for handle 0,
 * unknown handles, destroyed windows and a full queue. Sends to those handles return 0.
 */
#include "platform/message_dispatch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "qt_test_support.h"

namespace {

using Received = RecordingWindow::Received;

// Leaves no posted message behind for the next test.
class MessageDispatch : public ::testing::Test {
  protected:
    void TearDown() override { ProcessMessages(); }
};

TEST_F(MessageDispatch, SendRunsTheHandlerAtOnceWithAllParameterBits) {
    RecordingWindow window;
    window.answer = -259;
    // These values use all 64 bits and a negative LPARAM, so any truncation or sign loss on the
    // way to the handler shows up.
    const WPARAM wide = 0xFEDCBA9876543210u;
    const LPARAM negative = -0x123456789ABCDEF;
    EXPECT_EQ(SendMessage(window.handle, WM_USER + 259, wide, negative), -259);
    EXPECT_EQ(window.received, (std::vector<Received>{{WM_USER + 259, wide, negative, true}}));
}

TEST_F(MessageDispatch, PostsArriveLaterInPostOrderAndSendsOvertakeThem) {
    RecordingWindow first;
    RecordingWindow second;
    ASSERT_TRUE(PostMessage(first.handle, WM_USER + 19, 1, 0));
    ASSERT_TRUE(PostMessage(second.handle, WM_USER + 1001, 2, 0));
    ASSERT_TRUE(PostMessage(first.handle, kMenuCommandBase + 450, 3, 0));
    // The send is handled before the three posts queued earlier. Posts wait until ProcessMessages
    // runs.
    SendMessage(first.handle, WM_USER + 301, 4, 0);
    ASSERT_EQ(first.received.size(), 1u);
    EXPECT_EQ(first.received[0].wParam, 4u);
    EXPECT_TRUE(second.received.empty());

    ProcessMessages();
    EXPECT_EQ(first.received, (std::vector<Received>{{WM_USER + 301, 4, 0, true},
                                                     {WM_USER + 19, 1, 0, true},
                                                     {kMenuCommandBase + 450, 3, 0, true}}));
    EXPECT_EQ(second.received, (std::vector<Received>{{WM_USER + 1001, 2, 0, true}}));
}

TEST_F(MessageDispatch, AMessagePostedByAHandlerComesAfterThoseAlreadyWaiting) {
    RecordingWindow window;
    // Message 3 is posted while message 1 is being handled. Message 2 is already waiting, so
    // message 3 is delivered last.
    window.onMessage = [&](UINT message, WPARAM) {
        if (message == 1) {
            PostMessage(window.handle, 3, 0, 0);
        }
    };
    PostMessage(window.handle, 1, 0, 0);
    PostMessage(window.handle, 2, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return window.received.size() == 3; }));
    EXPECT_EQ(window.received[0].message, 1u);
    EXPECT_EQ(window.received[1].message, 2u);
    EXPECT_EQ(window.received[2].message, 3u);
}

// ProcessMessages is never called here. Delivery relies on the event loop running while WaitUntil
// waits.
TEST_F(MessageDispatch, TheEventLoopDeliversPostsWithoutBeingAsked) {
    RecordingWindow window;
    PostMessage(window.handle, WM_USER + 1042, 63, 0);
    ASSERT_TRUE(WaitUntil([&] { return !window.received.empty(); }));
    EXPECT_EQ(window.received, (std::vector<Received>{{WM_USER + 1042, 63, 0, true}}));
}

TEST_F(MessageDispatch, NoWindowAndDestroyedWindowsDeliverNothing) {
    EXPECT_FALSE(IsWindow(0));
    // Handle 0 gets 0 from a send and false from a post, and so does a handle never created.
    EXPECT_EQ(SendMessage(0, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(PostMessage(0, WM_CLOSE, 0, 0));
    EXPECT_FALSE(PostMessage(12345, WM_CLOSE, 0, 0));

    RecordingWindow keeper;
    HWND gone = 0;
    {
        RecordingWindow window;
        window.answer = 70;
        gone = window.handle;
        ASSERT_TRUE(IsWindow(gone));
        ASSERT_TRUE(PostMessage(gone, WM_USER + 1, 0, 0));
        ASSERT_TRUE(PostMessage(keeper.handle, WM_USER + 2, 0, 0));
    }  // destroyed with a message still waiting for it
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(SendMessage(gone, WM_COPYDATA, 0, 0), 0);
    EXPECT_FALSE(PostMessage(gone, WM_USER + 1, 0, 0));
    // The post left for the destroyed window is dropped, while the keeper's post, queued after it,
    // still arrives.
    ProcessMessages();
    EXPECT_EQ(keeper.received, (std::vector<Received>{{WM_USER + 2, 0, 0, true}}));

    RecordingWindow later;
    // A new window gets a different handle from the destroyed one, so stale handles stay dead.
    EXPECT_NE(later.handle, gone);
    EXPECT_NE(later.handle, keeper.handle);
}

TEST_F(MessageDispatch, PostsFromOtherThreadsArriveOnTheUiThreadInEachThreadsOrder) {
    RecordingWindow window;
    constexpr int kPerThread = 2000;
    auto producer = [&](UINT message) {
        for (int i = 0; i < kPerThread; ++i) {
            // A post is refused once kPostQueueLimit messages are waiting, so the producer retries
            // until the UI thread drains some.
            while (!PostMessage(window.handle, message, i, -i)) {
                std::this_thread::yield();  // queue full: the UI thread catches up
            }
        }
    };
    std::thread a(producer, WM_USER + 19);
    std::thread b(producer, WM_USER + 1001);
    // The test waits before joining, because the queue is drained on this thread; joining first
    // could leave the producers spinning on a full queue.
    const bool arrived = WaitUntil([&] { return window.received.size() == 2 * kPerThread; });
    a.join();
    b.join();
    ASSERT_TRUE(arrived);

    // Each message number has its own counter. Order is checked within each thread only, since the
    // two threads may interleave freely.
    WPARAM next19 = 0;
    WPARAM next1001 = 0;
    for (const Received& r : window.received) {
        ASSERT_TRUE(r.onUiThread);
        WPARAM& next = r.message == WM_USER + 19 ? next19 : next1001;
        ASSERT_EQ(r.wParam, next) << "message " << r.message;
        EXPECT_EQ(r.lParam, -static_cast<LPARAM>(next));
        ++next;
    }
}

TEST_F(MessageDispatch, SendFromAnotherThreadRunsOnTheUiThreadAndWaitsForTheResult) {
    RecordingWindow window;
    window.answer = 259;
    LRESULT answered = 0;
    LRESULT answeredForNoWindow = -1;
    bool finished = false;
    // The first send blocks this thread until the UI thread runs the handler during WaitUntil. The
    // send to an unknown handle returns 0.
    std::thread sender([&] {
        answered = SendMessage(window.handle, WM_USER + 259, 0, 0);
        answeredForNoWindow = SendMessage(99999999, WM_USER + 259, 0, 0);
        finished = true;
    });
    const bool done = WaitUntil([&] { return !window.received.empty(); });
    sender.join();
    ASSERT_TRUE(done);
    // The flag is read after join, so its write is visible.
    EXPECT_TRUE(finished);
    EXPECT_EQ(answered, 259);
    EXPECT_EQ(answeredForNoWindow, 0);
    EXPECT_EQ(window.received, (std::vector<Received>{{WM_USER + 259, 0, 0, true}}));
}

TEST_F(MessageDispatch, AFullQueueRefusesPostsUntilItIsDrained) {
    RecordingWindow window;
    for (std::size_t i = 0; i < kPostQueueLimit; ++i) {
        ASSERT_TRUE(PostMessage(window.handle, WM_USER, i, 0));
    }
    // The refused post is not queued: exactly kPostQueueLimit messages arrive, and the last has
    // wParam kPostQueueLimit - 1.
    EXPECT_FALSE(PostMessage(window.handle, WM_USER, kPostQueueLimit, 0));
    ProcessMessages();
    ASSERT_EQ(window.received.size(), kPostQueueLimit);
    EXPECT_EQ(window.received.back().wParam, kPostQueueLimit - 1);
    EXPECT_TRUE(PostMessage(window.handle, WM_USER, 0, 0));
}

TEST_F(MessageDispatch, ProcessMessagesInsideAHandlerDeliversWhatWaits) {
    // A long operation started by a message keeps the program alive by pumping.
    RecordingWindow window;
    std::vector<UINT> finishedOrder;
    // While handling message 1, the nested ProcessMessages delivers message 2. So message 2
    // finishes first, and message 1 finishes when its handler returns.
    window.onMessage = [&](UINT message, WPARAM) {
        if (message == 1) {
            ProcessMessages();
        }
        finishedOrder.push_back(message);
    };
    PostMessage(window.handle, 1, 0, 0);
    PostMessage(window.handle, 2, 0, 0);
    ProcessMessages();
    EXPECT_EQ(finishedOrder, (std::vector<UINT>{2, 1}));
}

}  // namespace
