/*
 * Tests the question dialogs and developer prompts through the NoticeTest fixture. Reply queues
 * button answers, Type queues typed text, and Shown lists each dialog with its text, caption,
 * buttons and field. The tests cover how each reply maps to an answer and a code, the case with no
 * main window, automation mode, custom button texts, the don't-ask-again box, the choice box,
 * string entry, and how a No turns the developer prompts off.
 */
#include "core/questions.h"

#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "notice_fixture.h"

using Questions = NoticeTest;

TEST_F(Questions, PopBooleanAnswersAndCodesForEachReply) {
    const struct {
        int reply;
        bool defaultAnswer;
        bool answer;
        int32_t code;
        bool twoArgumentAnswer;
    } cases[] = {
        {kAnswerYes, false, true, 0, true},
        {kAnswerNo, true, false, 0, false},
        {kAnswerCancel, true, true, 1, false},
        {kAnswerCancel, false, false, 1, false},
    };
    // Each row asks twice, so the reply is queued twice. On Cancel the code becomes 1 and the
    // three-argument form returns the default, while the two-argument form returns false.
    for (const auto& c : cases) {
        int32_t code = -1;
        Reply({c.reply, c.reply});
        EXPECT_EQ(PopBoolean("Save the song?", c.defaultAnswer, code), c.answer);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(PopBoolean("Save the song?", c.defaultAnswer), c.twoArgumentAnswer);
    }
    EXPECT_EQ(Shown().back().text, "Save the song?");
    EXPECT_EQ(Shown().back().buttons, (std::vector<std::string>{"&Yes", "&No"}));
}

TEST_F(Questions, ACallerPassingKey2CodeStillFindsTheCancelThere) {
    Reply({kAnswerCancel});
    // Key2Code is a global, and passing it as the code still ends with 1 on Cancel and 0 on No.
    Key2Code = 5;
    PopBoolean("Go on?", true, Key2Code);
    EXPECT_EQ(Key2Code, 1);
    Reply({kAnswerNo});
    Key2Code = 5;
    PopBoolean("Go on?", true, Key2Code);
    EXPECT_EQ(Key2Code, 0);
}

TEST_F(Questions, TheCaptionHasAQuestionMarkWhenBeepsAreOn) {
    // The caption gets the "? " prefix only while xBeepOK is set.
    JVWI->xBeepOK = true;
    PopBoolean("Beep?", true);
    JVWI->xBeepOK = false;
    PopBoolean("Quiet?", true);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].caption, "? Question ");
    EXPECT_EQ(Shown()[1].caption, "Question ");
}

TEST_F(Questions, BeforeTheMainWindowExistsNothingIsAsked) {
    const HWND main = GWindow;
    // With GWindow at 0 nothing is shown, even though the headless answer is true. PopBoolean
    // returns false with code 0, and both QuestionBox forms return 0.
    GWindow = 0;
    int32_t code = -1;
    HeadlessNotices().answer = true;
    EXPECT_FALSE(PopBoolean("Anyone there?", true, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(QuestionBox(main, "Question", "Anyone?", true), 0);
    EXPECT_EQ(QuestionBoxHWindow(0, "Question", "Anyone?", true), 0);
    EXPECT_TRUE(Shown().empty());
    GWindow = main;
}

TEST_F(Questions, NoIsTheDefaultButtonWhenAsked) {
    // With no reply queued, the default No is taken and 0 is returned; Yes gives 1 and Cancel
    // gives -1.
    EXPECT_EQ(QuestionBox(GWindow, "Question", "Yes first?", true), 0);
    Reply({kAnswerYes});
    EXPECT_EQ(QuestionBox(GWindow, "Question", "Yes?", false), 1);
    Reply({kAnswerCancel});
    EXPECT_EQ(QuestionBox(GWindow, "Question", "Cancel?", false), -1);
}

TEST_F(Questions, AutomationModeTakesTheDefaultAndLogsTheQuestion) {
    // THACtive switches to automatic answers: nothing is shown, each call takes its default, and
    // the question is logged. The code becomes 97 for PopBoolean and PopBooleanCustom but 0 for
    // PopBooleanHWindow.
    THACtive = true;
    int32_t code = 0;
    EXPECT_FALSE(PopBoolean("Replace the file?", false, code));
    EXPECT_EQ(code, 97);
    EXPECT_TRUE(PopBoolean("Keep the file?", true, code));
    EXPECT_EQ(code, 97);
    code = -1;
    EXPECT_TRUE(PopBooleanHWindow(GWindow, "Over the owner?", true, code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(PopBooleanCustom("Custom?", false, code, "Keep", "Drop"));
    EXPECT_EQ(code, 97);
    bool dontAsk = true;
    EXPECT_TRUE(PopBooleanCustomDontAskAgain(GWindow, "Rebuild", "Rebuild the list?", true,
                                             "Rebuild", "Later", code, dontAsk));
    EXPECT_TRUE(dontAsk);
    EXPECT_EQ(CustomChoiceBox("Which?", "One", "Two", "Three", "", true, 2), 2);
    std::string typed = "kept";
    EXPECT_FALSE(RunPopStringDialog(GWindow, "", "Name?", typed, 80));
    EXPECT_EQ(typed, "kept");
    EXPECT_TRUE(Shown().empty());
    const std::string prefix = "Automatic reply to a PopBoolean question, called with this ";
    // Only three of the logged texts carry the answer; the HWindow and don't-ask-again forms log
    // the question alone.
    ASSERT_GE(AutomationTexts().size(), 5u);
    EXPECT_EQ(AutomationTexts()[0], prefix + "Replace the file?, answered by false");
    EXPECT_EQ(AutomationTexts()[1], prefix + "Keep the file?, answered by true");
    EXPECT_EQ(AutomationTexts()[2], prefix + "Over the owner?");
    EXPECT_EQ(AutomationTexts()[3], prefix + "Custom?, answered by false");
    EXPECT_EQ(AutomationTexts()[4], prefix + "Rebuild the list?");
}

TEST_F(Questions, CustomQuestionsShowTheCallersButtonTexts) {
    int32_t code = -1;
    // No gives false and code 0 under the caller's buttons. Cancel on PopBooleanC returns the
    // default true with code 1, and empty button texts fall back to Yes and No.
    Reply({kAnswerNo, kAnswerCancel});
    EXPECT_FALSE(PopBooleanCustom("Which part?", true, code, "Verse", "Chorus"));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Shown().back().buttons, (std::vector<std::string>{"Verse", "Chorus"}));
    EXPECT_EQ(Shown().back().caption, "Question ");
    EXPECT_TRUE(PopBooleanC(GWindow, "Which part?", true, code, "", ""));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Shown().back().buttons, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(Questions, DontAskAgainReturnsTheCheckBoxAndTouchesTheCodeOnlyOnCancel) {
    const struct {
        int reply;
        bool box;
        bool answer;
        int32_t code;
    } cases[] = {
        {kAnswerYes, true, true, 5}, {kAnswerNo, false, false, 5}, {kAnswerCancel, true, false, 1}};
    // The box state comes from the headless dontAskAgain flag and overwrites dontAsk, which starts
    // opposite to it. The code stays 5 unless Cancel sets it to 1.
    for (const auto& c : cases) {
        Reply({c.reply});
        HeadlessNotices().dontAskAgain = c.box;
        int32_t code = 5;
        bool dontAsk = !c.box;
        EXPECT_EQ(PopBooleanCustomDontAskAgain(GWindow, "Caption", "Rebuild?", true, "Rebuild",
                                               "Later", code, dontAsk),
                  c.answer);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(dontAsk, c.box);
    }
}

TEST_F(Questions, TheChoiceBoxAnswersTheButtonOrZero) {
    // The box returns the chosen button number. A reply of 0 returns 0 even though the default is
    // 2, and with no reply queued the default 2 is returned.
    Reply({3, 0});
    EXPECT_EQ(CustomChoiceBox("Pick", "A", "B", "C", "", false, 1), 3);
    EXPECT_EQ(Shown().back().buttons, (std::vector<std::string>{"A", "B", "C", ""}));
    EXPECT_EQ(CustomChoiceBox("Pick", "A", "B", "", "", true, 2), 0);
    EXPECT_EQ(CustomChoiceBox("Pick", "A", "B", "", "", true, 2), 2);
}

TEST_F(Questions, DeveloperPromptsStaySilentUntilTheirModeIsOn) {
    // With ZQ and DebugVersion both false, PM and DM show nothing.
    ZQ = false;
    DebugVersion = false;
    PM("pm text");
    DM("dm text");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Questions, APromptWithANoStopsItsKindUntilTheProgramEnds) {
    ZQ = true;
    PMOKToDisplay = true;
    // A short PM gets a note appended and a question caption, and Yes keeps the prompts on. The
    // 180-character text is shown without the note, and the No to it clears PMOKToDisplay, so
    // later PMs show nothing.
    Reply({kAnswerYes, kAnswerNo});
    PM("short");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text,
              "short\r\r( Answer NO to stop displaying these messages for awhile )");
    EXPECT_EQ(Shown()[0].caption, " OK to display messages like this?");
    EXPECT_TRUE(PMOKToDisplay);
    const std::string longText(180, 'x');
    PM(longText);
    EXPECT_EQ(Shown()[1].text, longText);
    EXPECT_FALSE(PMOKToDisplay);
    PM("no more");
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_FALSE(UserPausing);
    ZQ = false;
}

TEST_F(Questions, OnlyANoStopsTheDebugPrompts) {
    DebugVersion = true;
    DMOKToDisplay = true;
    // Cancel leaves the DM prompts on; only No turns them off, and after that DM shows nothing.
    Reply({kAnswerCancel, kAnswerNo});
    DM("first");
    EXPECT_TRUE(DMOKToDisplay);
    EXPECT_EQ(Shown()[0].text,
              "first\r\rAnswer NO to stop displaying these messages for the whole session, till "
              "reboot program");
    DM("second");
    EXPECT_FALSE(DMOKToDisplay);
    DM("third");
    EXPECT_EQ(Shown().size(), 2u);
    DebugVersion = false;
    DMOKToDisplay = true;
}

TEST_F(Questions, StringEntryGivesTheTextOrTheInitialOneWhenCancelled) {
    // The typed text comes back with code 0. With nothing left to type, the call counts as
    // cancelled: it returns the initial text and sets both code and Key2Code to 1. Typed input is
    // cut to 80 characters.
    Type({"Blue Bossa"});
    int32_t code = -1;
    EXPECT_EQ(JVWPopString(0, "Title?", "Untitled", code), "Blue Bossa");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Shown().back().field, "Untitled");
    EXPECT_EQ(JVWPopString(0, "Title?", "Untitled", code), "Untitled");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Key2Code, 1);
    Type({std::string(100, 'a').c_str()});
    EXPECT_EQ(JVWPopString(0, "Title?", "", code).size(), 80u);
}
