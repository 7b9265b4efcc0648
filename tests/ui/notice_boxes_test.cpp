// The program's message and question boxes answered as a user would, with
// keys, through the logic that asks: each kind of box and each way out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/globals_gen.h"
#include "core/long_text_box.h"
#include "core/number_entry.h"
#include "core/questions.h"
#include "platform/cancel_box_dialog.h"
#include "platform/message_dispatch.h"
#include "platform/qt_user_notices_dialog.h"
#include "support/records_fixture.h"
#include "ui_test_support.h"

namespace {

// What a step saw of its window before it answered.
struct Seen {
    QString caption;
    QStringList labels;
    QStringList buttons;  // visible ones, in creation order
    QSize size;
    // Geometry of each visible button, kept in the same order as buttons.
    QList<QRect> buttonPlaces;
    // Text of the first plain-text field found, or empty when the window has none.
    QString field;
};

// Gathers every label, including hidden ones, but only the visible buttons, so the button lists in
// tests match what a user could press.
Seen Look(QWidget* w) {
    Seen seen{w->windowTitle(), {}, {}, w->size(), {}, {}};
    for (QLabel* label : w->findChildren<QLabel*>())
        seen.labels << label->text();
    for (QPushButton* button : w->findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            seen.buttons << button->text();
            seen.buttonPlaces << button->geometry();
        }
    }
    if (auto* field = w->findChild<QPlainTextEdit*>())
        seen.field = field->toPlainText();
    return seen;
}

// Looks at the window, then presses the keys.
ModalScript::Step Answer(Seen* seen, std::vector<Qt::Key> keys, const QString& typed = {}) {
    // Captures by value, so the step outlives the call that built it. A null seen skips looking.
    // Text is typed before any key is pressed, so a final Return accepts what was typed, while
    // seen shows the field as it was before typing.
    return [seen, keys, typed](QWidget* w) {
        if (seen)
            *seen = Look(w);
        if (!typed.isEmpty())
            TypeInto(w, typed);
        for (Qt::Key key : keys)
            PressKey(w, key);
    };
}

// Each test installs notices_ as the program's notice provider, so boxes are built by it over
// main_. The provider is removed again before the base teardown runs.
class NoticeBoxes : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        SetNotices(&notices_);
    }
    void TearDown() override {
        SetNotices(nullptr);
        RecordsTest::TearDown();
    }
    // Declared before notices_ so it is built first and destroyed last, because notices_ keeps its
    // address.
    QMainWindow main_;
    QtUserNotices notices_{&main_};
};

// Return answers true and Escape answers false. The six-line text gets the larger box, which is
// 384 by 256 and ignores the given caption, while the short text gets 387 by 158.
TEST_F(NoticeBoxes, AMessageBoxEndsWithEnterOrEscape) {
    Seen small, big;
    ModalScript script({Answer(&small, {Qt::Key_Return}), Answer(&big, {Qt::Key_Escape})});
    EXPECT_TRUE(RunPauseMessageDialog(GWindow, "Song saved", "The song was saved."));
    EXPECT_FALSE(RunPauseMessageDialog(GWindow, "Not shown", "1\n2\n3\n4\n5\n6"));
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(small.caption, "Song saved");
    EXPECT_TRUE(small.labels.contains("The song was saved."));
    EXPECT_EQ(small.size, QSize(387, 158));
    EXPECT_EQ(big.caption, "Message");  // the big box keeps its own caption
    EXPECT_EQ(big.size, QSize(384, 256));
}

// Y and N answer whatever the default is, and Return gives the default answer. Escape and C both
// set code 1 and, in both cases, return the default answer. Every case shows the same caption,
// buttons and size.
TEST_F(NoticeBoxes, YesNoAndCancelByKeys) {
    const struct {
        std::vector<Qt::Key> keys;
        bool defaultAnswer;
        bool answer;
        int32_t code;
    } cases[] = {
        {{Qt::Key_Y}, false, true, 0},
        {{Qt::Key_N}, true, false, 0},
        {{Qt::Key_Return}, true, true, 0},
        {{Qt::Key_Return}, false, false, 0},  // No is the default button
        {{Qt::Key_Escape}, true, true, 1},
        {{Qt::Key_C}, false, false, 1},
    };
    for (const auto& c : cases) {
        Seen seen;
        ModalScript script({Answer(&seen, c.keys)});
        // Starts at -1 so the test sees the call write 0 for a plain yes or no.
        int32_t code = -1;
        EXPECT_EQ(PopBoolean("Replace the style of all bars?", c.defaultAnswer, code), c.answer);
        EXPECT_EQ(code, c.code);
        ASSERT_TRUE(script.finished());
        EXPECT_EQ(seen.caption, "Question ");
        EXPECT_EQ(seen.buttons, (QStringList{"&Yes", "&No", "&Cancel"}));
        EXPECT_EQ(seen.size, QSize(434, 192));
    }
}

// A first button text of 24 characters stays on one row with the others. At 25 characters the
// buttons are stacked at a width of 260 and left-aligned, with a 2-pixel gap: because Qt's
// bottom() is y + height - 1, the next y is bottom() + 1 + 2.
TEST_F(NoticeBoxes, LongCustomButtonTextsAreStacked) {
    const std::string twentyFour(24, 'y');
    const std::string twentyFive(25, 'y');
    Seen side, stacked;
    ModalScript script({Answer(&side, {Qt::Key_Escape}), Answer(&stacked, {Qt::Key_Escape})});
    int32_t code = 0;
    PopBooleanCustom("Which one?", true, code, twentyFour, "Other");
    PopBooleanCustom("Which one?", true, code, twentyFive, "Other");
    ASSERT_TRUE(script.finished());
    ASSERT_EQ(side.buttonPlaces.size(), 3);
    EXPECT_EQ(side.buttonPlaces[0].y(), side.buttonPlaces[1].y());
    ASSERT_EQ(stacked.buttonPlaces.size(), 3);
    EXPECT_EQ(stacked.buttonPlaces[0].width(), 260);
    EXPECT_EQ(stacked.buttonPlaces[1].width(), 260);
    EXPECT_EQ(stacked.buttonPlaces[1].x(), stacked.buttonPlaces[0].x());
    EXPECT_EQ(stacked.buttonPlaces[1].y(), stacked.buttonPlaces[0].bottom() + 1 + 2);
}

TEST_F(NoticeBoxes, TheDontAskAgainBoxComesBackChecked) {
    bool dontAsk = false;
    int32_t code = 0;
    ModalScript script({[](QWidget* w) {
        // A click at (5, 8) lands on the check box and ticks it before Later is chosen.
        QTest::mouseClick(w->findChild<QCheckBox*>(), Qt::LeftButton, {}, QPoint(5, 8));
        ClickButton(w, "Later");
    }});
    // Choosing the second button answers false with code 0, and the ticked box comes back as
    // dontAsk = true.
    EXPECT_FALSE(PopBooleanCustomDontAskAgain(GWindow, "Style list", "Rebuild the style list?",
                                              true, "Rebuild", "Later", code, dontAsk));
    EXPECT_TRUE(dontAsk);
    EXPECT_EQ(code, 0);
}

TEST_F(NoticeBoxes, TheOKCancelQuestionIgnoresEscape) {
    Seen seen;
    // Escape is swallowed, so only the following Return ends the box, with OK.
    ModalScript script({Answer(&seen, {Qt::Key_Escape, Qt::Key_Return})});
    EXPECT_TRUE(OKCancelMessageBox("Replace the style of all bars?"));
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(seen.caption, "");
    EXPECT_EQ(seen.buttons, (QStringList{"OK", "Cancel"}));
    EXPECT_EQ(seen.buttonPlaces[0].width(), seen.buttonPlaces[1].width());

    // Closing with the window's own close button counts as Cancel and returns false.
    ModalScript closing({[](QWidget* w) { w->close(); }});
    EXPECT_FALSE(OKCancelMessageBox("Closed by its icon?"));
    Seen wide;
    ModalScript sized({Answer(&wide, {Qt::Key_Return})});
    // The width argument of 480 sets the box width, and the height comes out at 188.
    EXPECT_TRUE(CustomQuestionBox("Wide?", "Keep", "Drop", 480, 0));
    EXPECT_EQ(wide.size, QSize(480, 188));
}

TEST_F(NoticeBoxes, TheChoiceBoxShrinksToItsChoices) {
    Seen seen;
    ModalScript script({Answer(&seen, {Qt::Key_Escape})});
    // An empty choice leaves its button hidden, so only three buttons show and the height drops by
    // two steps of 36. Escape returns 0.
    EXPECT_EQ(CustomChoiceBox("Which part?", "Verse", "Chorus", "Bridge", "", false, 1), 0);
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(seen.buttons, (QStringList{"Verse", "Chorus", "Bridge"}));
    EXPECT_EQ(seen.size, QSize(600, 331 - 36 - 36));

    // Choices are numbered from 1, so clicking Chorus returns 2. The last argument picks which
    // button Return presses, as the next call shows.
    ModalScript second({[](QWidget* w) { ClickButton(w, "Chorus"); }});
    EXPECT_EQ(CustomChoiceBox("Which part?", "Verse", "Chorus", "", "", true, 1), 2);
    ModalScript third({Answer(nullptr, {Qt::Key_Return})});
    EXPECT_EQ(CustomChoiceBox("Which part?", "Verse", "Chorus", "", "", true, 2), 2);
}

TEST_F(NoticeBoxes, TypedTextIsTakenWithEnterAndDroppedWithEscape) {
    Seen seen;
    ModalScript script(
        {Answer(&seen, {Qt::Key_Return}, "Blue Bossa"), Answer(nullptr, {Qt::Key_Escape}, "Lost")});
    int32_t code = -1;
    // The field opens with the default text. Return takes the typed text and sets code 0.
    EXPECT_EQ(JVWPopString(0, "Title of the song?", "Untitled", code), "Blue Bossa");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.field, "Untitled");
    // Escape discards what was typed, returns the default and sets code 1.
    EXPECT_EQ(JVWPopString(0, "Title of the song?", "Untitled", code), "Untitled");
    EXPECT_EQ(code, 1);
}

TEST_F(NoticeBoxes, ANumberIsAskedForAgainUntilItIsInRange) {
    Seen second;
    QString message;
    // 123456 is cut to 12345 by a five-character limit, which is out of range. The range message's
    // caption is read and dismissed, then the question opens again holding the earlier entry,
    // where 7 is accepted.
    ModalScript script({Answer(nullptr, {Qt::Key_Return}, "123456"),
                        [&message](QWidget* w) {
                            message = w->windowTitle();
                            PressKey(w, Qt::Key_Return);
                        },
                        Answer(&second, {Qt::Key_Return}, "7")});
    int32_t value = 3;
    EXPECT_TRUE(JVWPopInteger(0, "How many bars?", value, 1, 10));
    EXPECT_EQ(value, 7);
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(message, " Acceptable range = 1 to 10. You entered 12345");
    EXPECT_EQ(second.caption, "Type in a number");
    EXPECT_EQ(second.field, "12345");  // at most five characters went in

    // Escape returns false and leaves value at its starting 3, even though 9 was typed.
    ModalScript cancelled({Answer(nullptr, {Qt::Key_Escape}, "9")});
    value = 3;
    EXPECT_FALSE(JVWPopInteger(0, "How many bars?", value, 1, 10));
    EXPECT_EQ(value, 3);
}

TEST_F(NoticeBoxes, TheLongTextBoxClosesWithEnterOrEscape) {
    gHugeString = "Line 1\r\nLine 2";
    Seen withLink, plain;
    ModalScript script({Answer(&withLink, {Qt::Key_Return}), Answer(&plain, {Qt::Key_Escape})});
    // Link text and an address add a second button. Return returns 1, and Escape on the plain box
    // returns 2.
    EXPECT_EQ(RunHugeMemo(0, "Report", "Open the web page", "https://example.org"), 1);
    EXPECT_EQ(RunHugeMemo(0, "Report", "", ""), 2);
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(withLink.buttons, (QStringList{"Cl&ose", "Open the web page"}));
    EXPECT_EQ(plain.buttons, (QStringList{"Cl&ose"}));
    EXPECT_EQ(plain.caption, "Report");
    // The CRLF line ends in gHugeString show up as plain newlines in the field.
    EXPECT_EQ(plain.field, "Line 1\nLine 2");
}

// Records the cancel box's notifications.
struct Receiver : MessageReceiver {
    // Keeps only the wParam of the cancel box's own message and ignores every other message.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message == kCancelBoxMessage)
            received.push_back(wParam);
        return 0;
    }
    std::vector<WPARAM> received;
};

// While the cancel box is shown the main window is disabled. Closing after a Cancel click, and
// deleting with no click, each send exactly one message, 2 and 2 + 256, and re-enable the main
// window once pending messages are processed.
TEST_F(NoticeBoxes, TheCancelBoxTellsItsOperationOnceAndFreesTheMainWindow) {
    main_.show();
    Receiver operation;
    const HWND handle = CreateWindowHandle(operation);
    {
        auto* box = new TMSGCANCEL(nullptr, handle);
        box->show();
        EXPECT_FALSE(main_.isEnabled());
        ClickButton(box, "Cancel");
        box->close();
        ProcessMessages();
        EXPECT_TRUE(main_.isEnabled());
        delete box;
    }
    {
        auto* box = new TMSGCANCEL(nullptr, handle);
        box->show();
        delete box;  // destroyed without a click
        ProcessMessages();
        EXPECT_TRUE(main_.isEnabled());
    }
    EXPECT_EQ(operation.received, (std::vector<WPARAM>{2, 2 + 256}));
    DestroyWindowHandle(handle);
    main_.hide();
}

// Pictures of the program's own boxes, for a person to check their look.
using ScreenshotNoticeBoxes = NoticeBoxes;
TEST_F(ScreenshotNoticeBoxes, EveryKind) {
    auto shoot = [](const std::string& name) {
        // Events are processed before the picture is taken so the box is laid out and painted.
        return [name](QWidget* w) {
            QApplication::processEvents();
            SaveScreenshot(w, name);
            PressKey(w, Qt::Key_Escape);
        };
    };
    // Steps answer the boxes in the order the calls below open them. The last step clicks Cancel
    // because the OK/Cancel box ignores Escape.
    ModalScript script({shoot("pause_message"), shoot("pause_message_big"), shoot("yes_no"),
                        shoot("yes_no_custom"), shoot("dont_ask_again"), shoot("value_entry"),
                        shoot("choice_box"), shoot("long_text"), [](QWidget* w) {
                            QApplication::processEvents();
                            SaveScreenshot(w, "ok_cancel_question");
                            ClickButton(w, "Cancel");
                        }});
    PauseMessage(
        "The song was saved as Blue Bossa.SGU. This message is long enough to wrap "
        "onto a second line of the label.");
    PauseMessage(
        "Problems found in the style:\n\nBar 3: no chord\nBar 7: pattern too long\nBar "
        "9: no chord\nBar 12: empty substyle\nBar 16: no ending");
    PopBoolean("Song file has been changed, save before closing?", true);
    int32_t code = 0;
    PopBooleanCustom("The song has a melody. What should happen to it?", true, code,
                     "Keep the melody", "Erase the melody");
    bool dontAsk = false;
    PopBooleanCustomDontAskAgain(GWindow, "Style list",
                                 "The style list should be rebuilt. Rebuild it now?", true,
                                 "Rebuild now", "Later", code, dontAsk);
    int32_t bars = 32;
    JVWPopInteger(0, "How many bars should the song have? (1 to 255)", bars, 1, 255);
    CustomChoiceBox("The song's key looks wrong. What should be done?",
                    "Set the key the chords suggest", "Keep the key",
                    "Transpose the chords to the key", "", true, 1);
    gHugeString.clear();
    // Forty lines give the memo far more text than the two-line test above.
    for (int i = 1; i <= 40; ++i)
        gHugeString += "Bar " + std::to_string(i) + ": C7 | F7 | C7 | G7\r\n";
    RunHugeMemo(0, "Song summary", "Open the help page about song summaries", "");
    OKCancelMessageBox("Replace the style of all bars with Bossa Nova?");
    EXPECT_TRUE(script.finished());
}

}  // namespace
