// A fresh program state (with its main window, so that questions ask), and
// the beeps and the automation log emptied.
#pragma once

#include "core/pending_automation.h"
#include "platform/user_notices.h"
#include "support/records_fixture.h"

class NoticeTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        HeadlessNotices().beeps = 0;
        AutomationTexts().clear();
    }
    static const std::vector<HeadlessUserNotices::Entry>& Shown() {
        return HeadlessNotices().shown;
    }
    static void Reply(std::initializer_list<int> replies) {
        HeadlessNotices().replies.assign(replies.begin(), replies.end());
    }
    static void Type(std::initializer_list<const char*> typed) {
        HeadlessNotices().typed.assign(typed.begin(), typed.end());
    }
};
