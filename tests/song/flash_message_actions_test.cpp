/*
 * Tests FlashMessageActionMouseDown, which runs the action behind a clicked flash message. For
 * every action tested except 0, it also clears the FlashMessageData and FlashMessageString
 * parameters. The file also tests PostFlashMessageActionMouseDown, which queues the click to the
 * main window. The fixture starts the event loop before the records fixture and seeds both
 * parameters with known values, so any clearing shows.
 */
#include "song/flash_message_actions.h"

#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "support/main_window_test_support.h"
#include "support/records_fixture.h"

namespace {

class FlashActions : public RecordsTest {
  protected:
    void SetUp() override {
        EnsureEventLoop();
        RecordsTest::SetUp();
        FlashMessageData = 0x1234;
        FlashMessageString = "ALIAS.STY";
    }
};

TEST_F(FlashActions, ActionZeroLeavesTheParametersAndOthersClearThem) {
    FlashMessageActionMouseDown(0);
    EXPECT_EQ(FlashMessageData, 0x1234);
    EXPECT_EQ(FlashMessageString, "ALIAS.STY");
    // kNoFlashAction and the numbers 14, 26 and 1000 all clear both parameters without showing a
    // notice.
    for (int32_t action : {kNoFlashAction, 14, 26, 1000}) {
        FlashMessageData = 0x1234;
        FlashMessageString = "ALIAS.STY";
        FlashMessageActionMouseDown(action);
        EXPECT_EQ(FlashMessageData, 0) << action;
        EXPECT_EQ(FlashMessageString, "") << action;
    }
    EXPECT_TRUE(HeadlessNotices().shown.empty());
}

TEST_F(FlashActions, TheMelodyActionsLeaveTheSoloistTrackCurrent) {
    for (bool embellished : {false, true}) {
        for (int32_t action : {3, 4, 5}) {
            MelIsEmb = embellished;
            MELX = 18;
            // Actions 3 to 5 leave MELX at 6, whether or not MelIsEmb is set.
            FlashMessageActionMouseDown(action);
            EXPECT_EQ(MELX, 6) << action;
        }
    }
}

TEST_F(FlashActions, ActionsThatSwitchAPreferenceOn) {
    JVWI->AllowTempoSwapLiveLayers = false;
    JVWI->LiveKitsMIDIStyleSubEnabled = false;
    JVWI->WoodShedTempo = 80;
    // Action 6 allows tempo swaps of live layers, 11 enables the LiveKits MIDI style substitution,
    // and 7 resets WoodShedTempo to 0.
    FlashMessageActionMouseDown(6);
    FlashMessageActionMouseDown(11);
    FlashMessageActionMouseDown(7);
    EXPECT_TRUE(JVWI->AllowTempoSwapLiveLayers);
    EXPECT_TRUE(JVWI->LiveKitsMIDIStyleSubEnabled);
    EXPECT_EQ(JVWI->WoodShedTempo, 0);
}

TEST_F(FlashActions, AMissingFolderIsExplainedBeforeItsSettingsOpen) {
    // Actions 9 and 10 each show a notice, naming LiveLayers and LiveKits in that order.
    FlashMessageActionMouseDown(9);
    FlashMessageActionMouseDown(10);
    const auto& shown = HeadlessNotices().shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].text.find("LiveLayers"), std::string::npos);
    EXPECT_NE(shown[1].text.find("LiveKits"), std::string::npos);
}

TEST_F(FlashActions, AClickIsPostedToTheMainWindowAsHook74) {
    RecordingMainWindow window;
    // The post answers 1 at once; the message arrives only while the event loop runs, as hook 74
    // carrying the action.
    EXPECT_EQ(PostFlashMessageActionMouseDown(25), 1);
    ASSERT_TRUE(RunEventLoopUntil([&] { return !window.received.empty(); }));
    EXPECT_EQ(window.received[0], (ReceivedMessage{kHookMessage, 74, 25}));
}

}  // namespace
