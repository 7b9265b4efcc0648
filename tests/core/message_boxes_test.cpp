/*
 * Tests the message and question boxes through the headless notices used by NoticeTest, which log
 * each box with its text, caption, kind and buttons and answer questions from the replies queued
 * by Reply. PauseMessage and its family show their text in a box captioned "Message"; question
 * boxes turn the reply into a bool. With THACtive set, texts go to the automation log and no box
 * is shown. Also checked are the beep preference, short captions, the big box for many lines, long
 * texts and conversion of program text to UTF-8.
 */
#include "core/message_boxes.h"

#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "core/small_utilities.h"
#include "notice_fixture.h"

using MessageBoxes = NoticeTest;

TEST_F(MessageBoxes, PauseMessageShowsTheTextUnderTheCaptionMessage) {
    PauseMessage("The song was saved.");
    PauseMessage("");
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].text, "The song was saved.");
    EXPECT_EQ(Shown()[0].caption, "Message");
    EXPECT_EQ(Shown()[0].kind, "message");
    // An empty text is never shown as an empty box.
    EXPECT_EQ(Shown()[1].text, " ");
    EXPECT_EQ(Shown()[1].caption, "Message");
}

TEST_F(MessageBoxes, FiveLineFeedsOpenTheBigBox) {
    // The first text has four line feeds and the second five, so five is where the big box starts;
    // an empty text stays a plain message.
    const struct {
        const char* text;
        const char* kind;
    } cases[] = {
        {"1\n2\n3\n4\n5", "message"},
        {"1\n2\n3\n4\n5\n6", "big message"},
        {"", "message"},
    };
    for (const auto& c : cases) {
        HeadlessNotices().shown.clear();
        PauseMessage(c.text);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].kind, c.kind) << c.text;
    }
}

TEST_F(MessageBoxes, CaptionsOfFewerThanThreeCharactersAreDropped) {
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"", ""}, {"A", ""}, {"AB", ""}, {"ABC", "ABC"}, {"Data Entry Error", "Data Entry Error"}};
    for (const auto& c : cases) {
        HeadlessNotices().shown.clear();
        // VTMessageBox returns 1 in every case here; captions under three characters are shown as
        // empty.
        EXPECT_EQ(VTMessageBox(GWindow, "text", c.caption), 1);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].caption, c.shown) << c.caption;
    }
}

TEST_F(MessageBoxes, TheMessageFamilyShowsItsTextAsAPauseMessage) {
    // OkStringTitleMessageBox replaces its title with "Message", NumberMessageBox groups digits
    // with commas, ErrorMessageBox cuts 300 characters to 255, NotImplementedMessage uses its text
    // as the caption too, and PauseMessage0 shows an empty text as " ".
    OkStringTitleMessageBox("Data Entry Error", "Only the text");
    NumberMessageBox(1234567);
    ErrorMessageBox(std::string(300, 'x'));
    NotImplementedMessage();
    PauseMessage0("");
    ASSERT_EQ(Shown().size(), 5u);
    EXPECT_EQ(Shown()[0].text, "Only the text");
    EXPECT_EQ(Shown()[0].caption, "Message");
    EXPECT_EQ(Shown()[1].text, "1,234,567");
    EXPECT_EQ(Shown()[2].text, std::string(255, 'x'));
    EXPECT_EQ(Shown()[3].text, "This Feature Not Implemented");
    EXPECT_EQ(Shown()[3].caption, "This Feature Not Implemented");
    EXPECT_EQ(Shown()[4].text, " ");
    EXPECT_EQ(Shown()[4].caption, "Message");
}

TEST_F(MessageBoxes, TheBoxAnswersWhetherItWasClosedWithOK) {
    // Replies are used in order: the first box gets OK, the second Cancel.
    Reply({kAnswerOk, kAnswerCancel});
    EXPECT_TRUE(RunPauseMessageDialog(GWindow, "", "First"));
    EXPECT_FALSE(RunPauseMessageDialog(GWindow, "", "Escape pressed"));
}

TEST_F(MessageBoxes, AutomationModeLogsTheTextAndShowsNothing) {
    // Each text is logged with the "Pause Message :" prefix; the dialog answers false and
    // VTMessageBox still returns 1.
    THACtive = true;
    PauseMessage("Style not found");
    EXPECT_FALSE(RunPauseMessageDialog(GWindow, "", "Second"));
    EXPECT_EQ(VTMessageBox(GWindow, "Third", "Caption"), 1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(AutomationTexts(),
              (std::vector<std::string>{"Pause Message :Style not found", "Pause Message :Second",
                                        "Pause Message :Third"}));
}

TEST_F(MessageBoxes, TheBeepSoundsBeforeABoxOnlyWhenThePreferencesAskForIt) {
    JVWI->xBeepOK = false;
    PauseMessage("quiet");
    EXPECT_EQ(HeadlessNotices().beeps, 0);
    // With the preference on, each box beeps once, the question box included, giving 2.
    JVWI->xBeepOK = true;
    PauseMessage("loud");
    YesNoMessageBox("loud question?");
    EXPECT_EQ(HeadlessNotices().beeps, 2);
}

TEST_F(MessageBoxes, OKCancelAsksWithTwoButtonsAndAnEmptyCaption) {
    // Only kAnswerYes counts as true; the box is shown with an empty caption and OK and Cancel
    // buttons, while CustomQuestionBox labels its buttons with the texts it is given.
    const struct {
        int reply;
        bool answer;
    } cases[] = {{kAnswerYes, true}, {kAnswerNo, false}, {kAnswerCancel, false}};
    for (const auto& c : cases) {
        HeadlessNotices().shown.clear();
        Reply({c.reply});
        EXPECT_EQ(OKCancelMessageBox("Replace the style?"), c.answer);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].caption, "");
        EXPECT_EQ(Shown()[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    }
    Reply({kAnswerYes});
    EXPECT_TRUE(CustomQuestionBox("Keep it?", "Keep", "Drop", 480, 0));
    EXPECT_EQ(Shown().back().buttons, (std::vector<std::string>{"Keep", "Drop"}));
}

TEST_F(MessageBoxes, YesNoMessageBoxAnswersFalseWhenCancelled) {
    const struct {
        int reply;
        bool answer;
    } cases[] = {{kAnswerYes, true}, {kAnswerNo, false}, {kAnswerCancel, false}};
    for (const auto& c : cases) {
        Reply({c.reply});
        EXPECT_EQ(YesNoMessageBox("Save?"), c.answer);
    }
}

TEST_F(MessageBoxes, ProgramTextsAreShownAsUTF8) {
    // A single high byte in program text comes out as a two-byte UTF-8 sequence.
    PauseMessage("caf\xE9");
    EXPECT_EQ(Shown().back().text, "caf\xC3\xA9");
}
