/*
 * Tests the standard message boxes and value prompts by scripting them. Each ModalScript holds
 * steps that act on the dialogs as they come up, in turn, by pressing keys, typing or clicking. A
 * refused entry leaves the prompt waiting, and the next step acts on it. Each test then checks the
 * modal result, the bound variable and the refusal messages gathered in the headless notices.
 * SetUp clears those notices and resets the dialog defaults and strings; TearDown turns Asian mode
 * off again.
 */
#include "ui/standard_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "platform/user_notices.h"
#include "ui_test_support.h"

namespace {

// Refusal messages land in the headless notices, where the test reads them.
class StandardDialog : public ::testing::Test {
  protected:
    // With no notices object set, refusals are read from HeadlessNotices, so that list is emptied
    // before each test and the dialog defaults and strings start fresh.
    void SetUp() override {
        SetNotices(nullptr);
        HeadlessNotices().shown.clear();
        setDefaultDialogParameters();
        resetDlgStrings();
    }
    // Asian mode is a global switch, so it is turned off after every test to keep
    // AsianModeLeavesEnterToTheInputMethod from changing the tests that follow.
    void TearDown() override { setAsianLanguage(false); }
    // Collects only the text of each notice, in the order it was shown, so tests can compare whole
    // message lists.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& entry : HeadlessNotices().shown) {
            texts.push_back(entry.text);
        }
        return texts;
    }
};

ModalScript::Step press(Qt::Key key) {
    return [key](QWidget* w) { PressKey(w, key); };
}

// Needs a line edit to have focus. selectAll makes the typed text replace the shown value rather
// than add to it. The closing key defaults to Return; passing Escape types a value and then
// cancels.
ModalScript::Step type(const QString& text, Qt::Key then = Qt::Key_Return) {
    return [text, then](QWidget* w) {
        auto* edit = qobject_cast<QLineEdit*>(w->focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        TypeInto(w, text);
        PressKey(w, then);
    };
}

}  // namespace

// Each case pairs a dialog call with one step and the expected result: runOK answers mrOk to both
// Escape and Return but mrCancel to the close box, and a Yes/No/Cancel whose default is mrNo still
// answers mrYes to a click on Yes.
TEST_F(StandardDialog, MessageButtonsAnswerEnterEscapeAndTheCloseBox) {
    struct Case {
        std::function<int()> run;
        ModalScript::Step step;
        int expected;
    };
    const std::vector<Case> cases = {
        {[] { return Txdlg::runOK("Note", "Saved."); }, press(Qt::Key_Escape), mrOk},
        {[] { return Txdlg::runOK("Note", "Saved."); }, press(Qt::Key_Return), mrOk},
        {[] { return Txdlg::runOK("Note", "Saved."); }, [](QWidget* w) { w->close(); }, mrCancel},
        {[] { return Txdlg::runOKCancel("Ask", "Go on?"); }, press(Qt::Key_Escape), mrCancel},
        {[] { return Txdlg::runYesNo("Ask", "Keep?", 1); }, press(Qt::Key_Escape), mrNo},
        {[] { return Txdlg::runYesNoCancel("Ask", "Save?", mrYes); }, press(Qt::Key_Return), mrYes},
        {[] { return Txdlg::runYesNoCancel("Ask", "Save?", mrYes); }, press(Qt::Key_Escape),
         mrCancel},
        {[] { return Txdlg::runYesNoCancel("Ask", "Save?", mrNo); },
         [](QWidget* w) { ClickButton(w, "Yes"); }, mrYes},
    };
    // A new script for each case means each step is used only by its own dialog; the case index is
    // printed with any failure.
    for (size_t i = 0; i < cases.size(); ++i) {
        ModalScript script({cases[i].step});
        EXPECT_EQ(cases[i].run(), cases[i].expected) << "case " << i;
    }
}

// Called with 2, Return must leave the dialog open, so the step checks it is still visible before
// Escape answers mrNo.
TEST_F(StandardDialog, YesNoWithoutADefaultIgnoresEnter) {
    ModalScript script({[](QWidget* w) {
        PressKey(w, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        PressKey(w, Qt::Key_Escape);
    }});
    EXPECT_EQ(Txdlg::runYesNo("Ask", "Keep?", 2), mrNo);
}

// The plain OK box is expected to be 520 wide and the three-button box 400 wide. The buttons are
// expected in child order, Yes first and Cancel last, with the first left of the second.
TEST_F(StandardDialog, MessageWindowsHaveTheirDocumentedWidthsAndButtonsInOrder) {
    ModalScript script({[](QWidget* w) {
                            EXPECT_EQ(w->width(), 520);
                            ClickButton(w, "OK");
                        },
                        [](QWidget* w) {
                            EXPECT_EQ(w->width(), 400);
                            auto buttons = w->findChildren<QPushButton*>();
                            ASSERT_EQ(buttons.size(), 3);
                            EXPECT_LT(buttons[0]->x(), buttons[1]->x());
                            EXPECT_EQ(buttons[0]->text(), "Yes");
                            EXPECT_EQ(buttons[2]->text(), "Cancel");
                            PressKey(w, Qt::Key_Escape);
                        }});
    Txdlg::runOK("Wide", "A message");
    Txdlg::runYesNoCancel("Three", "Pick", mrNo);
    // finished shows that both steps were used, so both dialogs really appeared.
    EXPECT_TRUE(script.finished());
}

// The label shows the range after the prompt. 20 is refused as out of range and "abc" as not a
// number; both refusals keep the prompt open until Escape, and value keeps 8.
TEST_F(StandardDialog, IntegerPromptRefusesBadEntriesUntilCancelled) {
    int32_t value = 8;
    ModalScript script({[](QWidget* w) {
                            auto* label = w->findChild<QLabel*>();
                            EXPECT_EQ(label->text(), "Channel (1 to 16)");
                            type("20")(w);
                        },
                        type("abc"), press(Qt::Key_Escape)});
    EXPECT_EQ(Txdlg::runPopInteger("MIDI", "Channel", 1, 16, value), mrCancel);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Value entered was out of range. The acceptable range is 1 to 16, "
                              "but you entered 20.",
                              "An invalid number was entered."}));
}

// The second step reads value while 99 has just been refused, showing that a refused entry never
// reaches the variable; only the accepted 12 is written.
TEST_F(StandardDialog, IntegerPromptWritesTheVariableOnlyWithAnAcceptedValue) {
    int32_t value = 8;
    int32_t seenWhileRefused = 0;
    ModalScript script({type("99"), [&](QWidget* w) {
                            seenWhileRefused = value;
                            type("12")(w);
                        }});
    EXPECT_EQ(Txdlg::runPopInteger("MIDI", "Channel", 1, 16, value), mrOk);
    EXPECT_EQ(seenWhileRefused, 8);
    EXPECT_EQ(value, 12);
}

// With 0 and 0 as the bounds the label has no range text. The largest int32 value is refused as an
// invalid number, not as out of range, and -5 is then accepted.
TEST_F(StandardDialog, IntegerPromptWithoutARangeTakesAnyIntegerButTheMark) {
    int32_t value = 0;
    ModalScript script({[](QWidget* w) {
                            EXPECT_EQ(w->findChild<QLabel*>()->text(), "Offset");
                            type("2147483647")(w);
                        },
                        type("-5")});
    EXPECT_EQ(Txdlg::runPopInteger("Shift", "Offset", 0, 0, value), mrOk);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(messages(), (std::vector<std::string>{"An invalid number was entered."}));
}

// "fast" is refused as not a number and 3.5 as out of range, where the upper bound 2.0 is printed
// as "2"; 0.75 is accepted and written.
TEST_F(StandardDialog, FloatPromptRefusesNotANumberAndOutOfRange) {
    double value = 1.0;
    ModalScript script({type("fast"), type("3.5"), type("0.75")});
    EXPECT_EQ(Txdlg::runPopFloat("Tempo", "Factor", 0.5, 2.0, value), mrOk);
    EXPECT_DOUBLE_EQ(value, 0.75);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "An invalid number was entered.",
                              "Value entered was out of range. The acceptable range is 0.5 to "
                              "2, but you entered 3.5."}));
}

// One Return with two bad fields gives one message for each, 50 and 60 against 0 to 10. Cancelling
// leaves all three values as they were. A list with only a title and no labels returns mrNone.
TEST_F(StandardDialog, IntegersPromptShowsOneMessagePerBadValue) {
    std::vector<int32_t> values = {1, 2, 3};
    ModalScript script({[](QWidget* w) {
                            auto edits = w->findChildren<TxEdit*>();
                            ASSERT_EQ(edits.size(), 3);
                            EXPECT_EQ(w->focusWidget(), edits[0]);
                            edits[0]->setText("50");
                            edits[2]->setText("60");
                            PressKey(w, Qt::Key_Return);
                        },
                        press(Qt::Key_Escape)});
    EXPECT_EQ(Txdlg::runPopIntegers({"Levels", "Low", "Mid", "High"}, 0, 10, values), mrCancel);
    EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(Txdlg::runPopIntegers({"Title only"}, 0, 10, values), mrNone);
}

// Typing and then pressing Escape keeps "Verse"; only the run that ends with OK writes "Bridge".
TEST_F(StandardDialog, StringPromptKeepsTheStringUnlessOk) {
    std::string name = "Verse";
    ModalScript script({type("Chorus", Qt::Key_Escape), type("Bridge")});
    EXPECT_EQ(Txdlg::runPopString("Part", "Name", name), mrCancel);
    EXPECT_EQ(name, "Verse");
    EXPECT_EQ(Txdlg::runPopString("Part", "Name", name), mrOk);
    EXPECT_EQ(name, "Bridge");
}

// In Asian mode, Return must not close the prompt, so the step checks it is still visible and then
// clicks OK.
TEST_F(StandardDialog, AsianModeLeavesEnterToTheInputMethod) {
    setAsianLanguage(true);
    std::string name = "a";
    ModalScript script({[](QWidget* w) {
        PressKey(w, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        ClickButton(w, "OK");
    }});
    EXPECT_EQ(Txdlg::runPopString("Part", "Name", name), mrOk);
}

TEST_F(StandardDialog, ComboListClampsTheChoiceAndRestoresItOnCancel) {
    const std::vector<std::string> items = {"Swing", "Bossa", "Rock"};
    // Each pair is a starting value and the index the combo is expected to show: 7 past the three
    // items shows 2, and -5 shows 0.
    for (const auto& [start, selected] : {std::pair{7, 2}, std::pair{-5, 0}}) {
        int32_t value = start;
        int shown = -1;
        ModalScript script({[&](QWidget* w) {
            shown = w->findChild<QComboBox*>()->currentIndex();
            PressKey(w, Qt::Key_Escape);
        }});
        EXPECT_EQ(Txdlg::runComboList("Style", "Pick one", items, value), mrCancel);
        EXPECT_EQ(shown, selected);
        // Cancel hands back the starting value unchanged, even though the combo showed a clamped
        // index.
        EXPECT_EQ(value, start);
    }
    // From index 0, Down then Return picks "Bossa", so value becomes 1.
    int32_t value = 0;
    ModalScript script({[](QWidget* w) {
        PressKey(w, Qt::Key_Down);
        PressKey(w, Qt::Key_Return);
    }});
    EXPECT_EQ(Txdlg::runComboList("Style", "Pick one", items, value), mrOk);
    EXPECT_EQ(value, 1);
}

// The vector carries the questions in and the answers out: Tab moves from the first field to the
// second. After Cancel the answers come back as empty strings, and a null list gives mrNone.
TEST_F(StandardDialog, StringsPromptAnswersEveryQuestionOrNone) {
    std::vector<std::string> qa = {"Title?", "Composer?"};
    ModalScript script({[](QWidget* w) {
        TypeInto(w, "Blue");
        PressKey(w, Qt::Key_Tab);
        TypeInto(w, "Me");
        PressKey(w, Qt::Key_Return);
    }});
    EXPECT_EQ(Txdlg::runPopStrings("Song", &qa, 300, 10), mrOk);
    EXPECT_EQ(qa, (std::vector<std::string>{"Blue", "Me"}));
    ModalScript cancel({press(Qt::Key_Escape)});
    EXPECT_EQ(Txdlg::runPopStrings("Song", &qa, 300, 10), mrCancel);
    EXPECT_EQ(qa, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Txdlg::runPopStrings("Song", nullptr, 300, 10), mrNone);
}

// A prompt given a place opens there; the short form is centred.
TEST_F(StandardDialog, PromptOpensWhereItIsAsked) {
    QPoint seen;
    int32_t value = 5;
    ModalScript script({[&](QWidget* w) {
        seen = w->frameGeometry().topLeft();
        PressKey(w, Qt::Key_Escape);
    }});
    // The long form of runPopInteger places the prompt's frame at 120, 140, checked to within 2
    // pixels.
    Txdlg::runPopInteger("", "Tempo", 120, 140, 0, 0, 3, 1, 300, value);
    EXPECT_TRUE(script.finished());
    EXPECT_NEAR(seen.x(), 120, 2);
    EXPECT_NEAR(seen.y(), 140, 2);
}

// Clicking an integer picker's value opens the entry below the picker,
// borderless in the picker's colour; the dialogs' defaults come back after.
TEST_F(StandardDialog, PickerValueEntryPopsUpBelowThePicker) {
    // Installs the hook that picker clicks use to open the value entry; it is cleared at the end
    // through TIntPicker::valueEntry so later tests do not inherit it.
    Txdlg::installPickerValueEntry();
    QWidget form;
    form.resize(300, 200);
    int32_t bound = 7;
    auto* picker = new TIntPicker(&form, 120, 24, 0, 50, nullptr, &bound);
    picker->move(30, 40);
    picker->setCaption("Bars: ");
    // The colour is given with red in the low byte: 0xC0E0FF gives red 0xFF, green 0xE0 and blue
    // 0xC0, which is the QColor the entry's background is checked against.
    picker->setColors(0xC0E0FF, 0);
    form.show();
    // The entry is expected at the picker's bottom-left corner in global coordinates, and the
    // click lands 2 pixels into part 1, halfway down.
    const QPoint below = picker->mapToGlobal(QPoint(0, picker->height()));
    const QPoint onValue(picker->part(1).left + 2, picker->height() / 2);
    struct Seen {
        QPoint place;
        bool frameless = false;
        QColor colour;
        QString message;
    } seen;
    auto look = [&](QWidget* w) {
        seen.place = w->pos();
        seen.frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
        seen.colour = w->palette().color(QPalette::Window);
        for (QLabel* label : w->findChildren<QLabel*>())
            seen.message += label->text();
    };
    // Four steps serve three clicks. The first click accepts 42. The second types 77, which is
    // above 50 and refused, and then Escape closes it. The third types 3 and then cancels.
    ModalScript script({[&](QWidget* w) {
                            look(w);
                            type("42")(w);
                        },
                        [&](QWidget* w) { type("77")(w); },  // beyond the range: refused
                        press(Qt::Key_Escape), type("3", Qt::Key_Escape)});
    QTest::mouseClick(picker, Qt::LeftButton, {}, onValue);
    EXPECT_EQ(bound, 42);
    EXPECT_EQ(picker->value(), 42);
    EXPECT_NEAR(seen.place.x(), below.x(), 2);
    EXPECT_NEAR(seen.place.y(), below.y(), 2);
    EXPECT_TRUE(seen.frameless);
    EXPECT_EQ(seen.colour, QColor(0xFF, 0xE0, 0xC0));
    EXPECT_TRUE(seen.message.contains("Bars:"));
    // Once the entry closes, the border style and colour defaults are back to 3 and 0.
    EXPECT_EQ(TXDLG_DEFAULTS().borderStyle, 3);
    EXPECT_EQ(TXDLG_DEFAULTS().color, 0u);

    QTest::mouseClick(picker, Qt::LeftButton, {}, onValue);  // 77 refused, then cancelled
    EXPECT_EQ(bound, 42);
    QTest::mouseClick(picker, Qt::LeftButton, {}, onValue);  // typed, then cancelled
    EXPECT_EQ(bound, 42);
    EXPECT_TRUE(script.finished());
    TIntPicker::valueEntry = nullptr;
}
