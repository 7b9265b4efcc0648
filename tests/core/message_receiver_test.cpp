/*
 * Tests TMessageReceiver: each object gets its own handle, fMsgHandlerHWND, and a message sent
 * there reaches the object's WndMethod, whose Result becomes SendMessage's answer. Messages the
 * subclass leaves to the base are answered 0.
 */
#include <gtest/gtest.h>

#include "core/message_receiver.h"
#include "core/records_gen.h"

namespace {

class Receiver : public TMessageReceiver {
  public:
    void WndMethod(TMessage& message) override {
        if (message.Msg != 2000) {
            TMessageReceiver::WndMethod(message);
            return;
        }
        // 5 + 6 gives 11, which the test checks.
        last = message.WParam + static_cast<uint64_t>(message.LParam);
        message.Result = 77;
    }
    uint64_t last = 0;
};

}  // namespace

TEST(MessageReceiver, AnObjectGetsItsOwnMessages) {
    Receiver receiver;
    ASSERT_NE(receiver.fMsgHandlerHWND, 0u);
    EXPECT_EQ(SendMessage(receiver.fMsgHandlerHWND, 2000, 5, 6), 77);
    EXPECT_EQ(receiver.last, 11u);
    EXPECT_EQ(SendMessage(receiver.fMsgHandlerHWND, 12, 0, 0), 0);  // the default answer
    const HWND handle = receiver.fMsgHandlerHWND;
    {
        Receiver other;
        EXPECT_NE(other.fMsgHandlerHWND, handle);
    }
}
