/*
 * These tests drive the code-built dialog layer: controls are added to a Txplatform, each bound by
 * pointer to a caller variable. SetControlData loads the variables into the controls, and showForm
 * runs the dialog. OK copies the controls back, while Cancel, Escape and the close box copy
 * nothing; a modeless form copies back on every close. A ModalScript is set up before showForm and
 * runs its step against the open window, typing and clicking as a user would. The remaining tests
 * cover caption sizing, relative placement, label wrapping, font changes, the TxForm window
 * behaviours, self-freeing dialogs, pickers and chrome buttons.
 */
#include "ui/code_built_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "ui_test_support.h"

namespace {

// The caller's variables, one of each kind the layer binds.
struct Values {
    // These are the starting values, which the cancel, close-box and clamping tests expect to
    // survive or to be replaced.
    int32_t number = 5;
    double amount = 1.5;
    std::string name = "Bass";
    bool loud = false;
    int32_t choice = 1;
    int32_t radio = 0;
    // listed stays 0 whatever happens, since list boxes are never copied back.
    int32_t listed = 0;
};

// A settings dialog built as the program's dialogs are built.
class SettingsDialog : public Txplatform {
  public:
    // Each control is bound to one Values field, in the order that later sets the tab order.
    // SetControlData runs last, after the combo and list have their items, because it clamps an
    // index to the items present: 7 becomes 2 with three items.
    explicit SettingsDialog(Values& v)
        : Txplatform(nullptr, "Settings", 100, 100, 300, 260, bsDialog) {
        number = AddEdit(10, 10, 120, 22, &v.number);
        amount = AddEdit(10, 40, 120, 22, &v.amount);
        name = AddEdit(10, 70, 120, 22, &v.name);
        loud = AddCheckBox("Loud", 10, 100, 0, 0, &v.loud);
        choice = AddComboBox(10, 130, 120, 22, &v.choice);
        for (const char* item : {"One", "Two", "Three"}) {
            choice->addItem(item);
        }
        const std::vector<std::string> items = {"Left", "Right"};
        radio = AddRadioGroup("Side", 150, 10, 130, 80, &items, &v.radio);
        list = AddListBox(150, 100, 130, 60, &v.listed);
        list->addItems({"a", "b"});
        // A width of 0 sizes the button to its caption, and a height of −8 makes it the font
        // height plus 8, as the sizes test checks.
        ok = AddButton("OK", 10, 220, 0, -8, mrOk);
        cancel = AddButton("Cancel", 100, 220, 0, -8, mrCancel);
        SetControlData();
    }
    // The control pointers are kept so each test can drive or inspect a control directly.
    TxEdit* number;
    TxEdit* amount;
    TxEdit* name;
    TxCheckBox* loud;
    TxComboDrop* choice;
    TxRadioGroup* radio;
    TxListBox* list;
    QPushButton* ok;
    QPushButton* cancel;
};

}  // namespace

TEST(CodeBuiltDialog, OkCopiesEveryBoundControlBackAndCancelNothing) {
    // The same edits run twice: the first pass closes with Return (OK) and the second with Escape
    // (Cancel).
    for (const bool confirm : {true, false}) {
        Values v;
        SettingsDialog dialog(v);
        dialog.safeToFree = true;
        // The step runs against the dialog window w while showForm below waits, so the script must
        // exist before that call.
        ModalScript script({[&](QWidget* w) {
            dialog.number->setFocus();
            dialog.number->selectAll();
            TypeInto(w, "42");
            PressKey(w, Qt::Key_Tab);
            dialog.amount->selectAll();
            TypeInto(w, "2.25");
            dialog.name->setText("Drums");
            QTest::mouseClick(dialog.loud, Qt::LeftButton);
            dialog.choice->setCurrentIndex(2);
            QTest::mouseClick(dialog.radio->item(1), Qt::LeftButton);
            dialog.list->setCurrentRow(1);
            // Return presses the default OK button and Escape cancels. Either one ends the modal
            // run and gives the result checked below.
            PressKey(w, confirm ? Qt::Key_Return : Qt::Key_Escape);
        }});
        // A first argument of true runs the dialog modally, and showForm returns the result of the
        // button that closed it.
        const int result = dialog.showForm(true, false);
        EXPECT_EQ(result, confirm ? mrOk : mrCancel);
        if (confirm) {
            EXPECT_EQ(v.number, 42);
            EXPECT_DOUBLE_EQ(v.amount, 2.25);
            EXPECT_EQ(v.name, "Drums");
            EXPECT_TRUE(v.loud);
            EXPECT_EQ(v.choice, 2);
            EXPECT_EQ(v.radio, 1);
        } else {
            EXPECT_EQ(v.number, 5);
            EXPECT_DOUBLE_EQ(v.amount, 1.5);
            EXPECT_EQ(v.name, "Bass");
            EXPECT_FALSE(v.loud);
            EXPECT_EQ(v.choice, 1);
            EXPECT_EQ(v.radio, 0);
        }
        // List boxes are never copied back.
        EXPECT_EQ(v.listed, 0);
    }
}

// Closing the window from the close box gives mrCancel, and the edit's "77" is not copied back.
TEST(CodeBuiltDialog, TheCloseBoxCountsAsCancel) {
    Values v;
    SettingsDialog dialog(v);
    ModalScript script({[&](QWidget* w) {
        dialog.number->setText("77");
        w->close();
    }});
    EXPECT_EQ(dialog.showForm(true, false), mrCancel);
    EXPECT_EQ(v.number, 5);
}

// The dialog still closes with OK. Text that does not parse leaves kNotAnInteger in an integer and
// NaN in a double, not the old value.
TEST(CodeBuiltDialog, TextThatIsNoNumberLeavesTheMark) {
    Values v;
    SettingsDialog dialog(v);
    ModalScript script({[&](QWidget* w) {
        dialog.number->setText("12a");
        dialog.amount->setText("x");
        ClickButton(w, "OK");
    }});
    EXPECT_EQ(dialog.showForm(true, false), mrOk);
    EXPECT_EQ(v.number, kNotAnInteger);
    EXPECT_TRUE(std::isnan(v.amount));
}

// A first argument of false shows the form and returns 0 at once. Each later close copies the
// controls back, and showing the form again allows another round.
TEST(CodeBuiltDialog, AModelessDialogCopiesBackOnEveryClose) {
    Values v;
    SettingsDialog dialog(v);
    EXPECT_EQ(dialog.showForm(false, false), 0);
    dialog.number->setText("9");
    dialog.Form->close();
    EXPECT_EQ(v.number, 9);
    dialog.showForm(false, false);
    dialog.number->setText("10");
    dialog.Form->close();
    EXPECT_EQ(v.number, 10);
}

// The variables are set out of range, then loaded again. The check box is set without toggled or
// clicked firing, so clicks stays 0. A choice of 7 clamps to 2 and −5 clamps to 0, the combo's
// last and first item. A radio value of −5 becomes 0.
TEST(CodeBuiltDialog, SetControlDataClampsIndexesAndRunsNoClickHandler) {
    Values v;
    SettingsDialog dialog(v);
    int clicks = 0;
    QObject::connect(dialog.loud, &QCheckBox::toggled, [&] { ++clicks; });
    QObject::connect(dialog.loud, &QCheckBox::clicked, [&] { ++clicks; });
    v.loud = true;
    v.choice = 7;
    v.radio = -5;
    dialog.SetControlData();
    EXPECT_TRUE(dialog.loud->isChecked());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(dialog.choice->currentIndex(), 2);
    EXPECT_EQ(dialog.radio->itemIndex(), 0);
    v.choice = -5;
    dialog.SetControlData();
    EXPECT_EQ(dialog.choice->currentIndex(), 0);
}

// Focus moves in the order the controls were added: number, amount, name, loud, choice, skipping
// any control that cannot take focus.
TEST(CodeBuiltDialog, TabWalksTheControlsInTheOrderTheyWereAdded) {
    Values v;
    SettingsDialog dialog(v);
    dialog.amount->setEnabled(false);
    dialog.name->hide();
    ModalScript script({[&](QWidget* w) {
        dialog.number->setFocus();
        PressKey(w, Qt::Key_Tab);
        // The disabled and the hidden edit are skipped.
        EXPECT_EQ(QApplication::focusWidget(), dialog.loud);
        PressKey(w, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.choice);
        PressKey(w, Qt::Key_Escape);
    }});
    dialog.showForm(true, false);
    // finished shows that the whole step ran, including the Escape that ended the run.
    EXPECT_TRUE(script.finished());
}

// With OK disabled, Return leaves the window open, so the step has to end the run with Cancel.
TEST(CodeBuiltDialog, EnterPressesOnlyAnEnabledDefaultButton) {
    Values v;
    SettingsDialog dialog(v);
    dialog.ok->setEnabled(false);
    ModalScript script({[&](QWidget* w) {
        PressKey(w, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        ClickButton(w, "Cancel");
    }});
    EXPECT_EQ(dialog.showForm(true, false), mrCancel);
}

namespace {

// A dialog that runs itself from its constructor and frees itself on close.
class SelfRunning : public Txplatform {
  public:
    // The dialog runs modally inside its own constructor and asks to be freed when it closes. It
    // also registers itself in ref.
    SelfRunning(Txplatform** ref, int32_t& value)
        : Txplatform(nullptr, ref, "Self", 0, 0, 200, 80, bsDialog) {
        AddEdit(10, 10, 100, 22, &value);
        AddButton("OK", 10, 40, 0, -8, mrOk);
        showForm(true, true);
    }
};

}  // namespace

TEST(CodeBuiltDialog, FreeOnCloseDuringConstructionFreesAfterIt) {
    Txplatform* ref = nullptr;
    int32_t value = 1;
    ModalScript script({[](QWidget* w) {
        w->findChild<TxEdit*>()->setText("3");
        PressKey(w, Qt::Key_Return);
    }});
    // construct returns nullptr and leaves ref cleared because the dialog was freed during its
    // constructor. The edit's "3" had already been copied back by the OK that closed it.
    SelfRunning* dialog = Txplatform::construct<SelfRunning>(&ref, value);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(value, 3);
}

// A width of 0 takes the caption's width, and a negative height adds its size to the font height:
// −4 gives height + 4. A check box given width 100 grows by the font height plus 4.
TEST(CodeBuiltDialog, ButtonsAndCheckBoxesSizeToTheirCaptions) {
    Values v;
    Txplatform dialog(nullptr, "Sizes", 0, 0, 300, 200, bsDialog);
    QPushButton* button = dialog.AddButton("Apply changes", 0, 0, 0, -4, mrOk);
    const QFontMetrics metrics(button->font());
    EXPECT_EQ(button->width(), metrics.horizontalAdvance("Apply changes"));
    EXPECT_EQ(button->height(), metrics.height() + 4);
    TxCheckBox* box = dialog.AddCheckBox("Mute", 0, 0, 100, 0, &v.loud);
    EXPECT_EQ(box->width(), 100 + QFontMetrics(box->font()).height() + 4);
}

// This checks numeric sorting. 10 sorts above 9, which plain text order would reverse, and "x",
// not being a number, sorts below both. Clicking the current column flips the order; clicking
// another column keeps the current order.
TEST(CodeBuiltDialog, ListViewSortsNumericallyByTheClickedColumn) {
    Txplatform dialog(nullptr, "List", 0, 0, 300, 200, bsDialog);
    TxListView* view = dialog.AddListViewNumbers(0, 0, 300, 200, "Bar,Beats", 80);
    for (const char* row : {"10,1", "9,3", "x,2"}) {
        view->AddRow(row);
    }
    // This collects the texts of column c in their current display order.
    auto column = [&](int c) {
        std::vector<std::string> texts;
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            texts.push_back(view->topLevelItem(i)->text(c).toStdString());
        }
        return texts;
    };
    view->ColumnClick(0);  // the current column: flips to descending
    EXPECT_EQ(column(0), (std::vector<std::string>{"10", "9", "x"}));
    view->ColumnClick(0);
    EXPECT_EQ(column(0), (std::vector<std::string>{"x", "9", "10"}));
    view->ColumnClick(0);
    view->ColumnClick(1);  // another column keeps descending
    EXPECT_EQ(column(1), (std::vector<std::string>{"3", "2", "1"}));
}

// b goes 5 pixels right of a's right edge: 10 + 100 + 5 = 115. Its top, 30, is a's top 20 plus
// half the height difference, (30 − 10) / 2.
TEST(CodeBuiltDialog, RelativePlacementMovesRealControls) {
    Txplatform dialog(nullptr, "Place", 0, 0, 400, 200, bsDialog);
    QLabel* a = dialog.AddLabel("Name", 10, 20, 100, 30);
    QLabel* b = dialog.AddLabel("Value", 0, 0, 40, 10);
    Txplatform::rightOf(b, a, alClient, 5);
    EXPECT_EQ(b->pos(), QPoint(115, 30));
    QLabel* c = dialog.AddLabel("Edge", 0, 0, 75, 20);
    // c's right edge is 8 pixels in from the form's 400-pixel width: 400 − 75 − 8 = 317.
    Txplatform::leftOf(c, 8);
    EXPECT_EQ(c->x(), 317);
}

// labelRequiredLines puts the wrapped text into the label with a newline at each break and returns
// the line count. Each trimmed line must fit within the label's 120 pixels.
TEST(CodeBuiltDialog, LabelsWrapToTheirWidth) {
    Txplatform dialog(nullptr, "Wrap", 0, 0, 400, 200, bsDialog);
    QLabel* label = dialog.AddLabel("", 0, 0, 120, 20);
    const int lines = Txplatform::labelRequiredLines(
        label, "The quick brown fox jumps over the lazy dog again and again");
    EXPECT_GT(lines, 1);
    EXPECT_EQ(label->text().count('\n'), lines - 1);
    for (const QString& line : label->text().split('\n')) {
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(line.trimmed()), 120);
    }
}

// Negative sizes are pixel sizes: −13 and −11 give 13 and 11. Controls with a font of their own
// get the new family, proportional for labels and monospace for the memo. A control without one
// keeps inheriting, so its WA_SetFont stays unset and it still ends up at 13 pixels.
TEST(CodeBuiltDialog, LanguageFontsReachControlsThatKeepTheirOwnFont) {
    Txplatform dialog(nullptr, "Fonts", 0, 0, 300, 200, bsDialog);
    QLabel* label = dialog.AddLabel("Name", 10, 10, 0, 0);
    QPlainTextEdit* memo = dialog.AddMemo(10, 40, 200, 80);
    QLabel* follower = dialog.AddLabel("Follows", 10, 130, 0, 0);
    label->setFont(QFont("Serif", 20));
    memo->setFont(QFont("Serif", 20));
    Txplatform::FormChangeAllControlFonts(dialog.Form, -13, -11, "DejaVu Sans", "DejaVu Sans Mono",
                                          1);
    EXPECT_EQ(label->font().family(), "DejaVu Sans");
    EXPECT_EQ(label->font().pixelSize(), 13);
    EXPECT_EQ(memo->font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(memo->font().pixelSize(), 11);
    EXPECT_FALSE(follower->testAttribute(Qt::WA_SetFont));
    EXPECT_EQ(follower->font().pixelSize(), 13);

    // English with ignoreEnglish leaves the fonts alone.
    Txplatform::FormSetLanguage(dialog.Form, true);
    EXPECT_EQ(memo->font().family(), "DejaVu Sans Mono");
    // Passing false for a non-English language puts the memo back on the application font.
    Txplatform::FormSetLanguage(dialog.Form, false);
    EXPECT_EQ(memo->font().family(), QApplication::font().family());
}

// A move calls onChangeBounds while the size stays as set. A never-disable form ignores
// setEnabled(false). Keys typed into the form go to forwardKeyDown's widget. The floating level
// sets the stay-on-top hint.
TEST(CodeBuiltDialog, TheFormKeepsItsWindowBehaviours) {
    TxForm form;
    int moves = 0;
    form.onChangeBounds = [&](TxForm*) { ++moves; };
    form.setCoords(40, 50, 300, 200);
    form.show();
    form.move(60, 70);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(form.size(), QSize(300, 200));

    form.setNeverDisable(true);
    form.setEnabled(false);
    EXPECT_TRUE(form.isEnabled());

    QLineEdit target;
    form.forwardKeyDown = &target;
    target.show();
    QTest::keyClicks(&form, "ab");
    EXPECT_EQ(target.text(), "ab");

    form.setWinLevelBehaviour(winLevelFloatingOnTop);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The registering constructor writes the new dialog into ref, and freeing it on close clears ref
// again, so ref being null means no dialog exists.
TEST(CodeBuiltDialog, TheRegisteredVariableTellsWhetherTheDialogExists) {
    Txplatform* ref = nullptr;
    auto* dialog = new Txplatform(nullptr, &ref, "Registered", 0, 0, 100, 50, bsDialog);
    EXPECT_EQ(ref, dialog);
    dialog->safeToFree = true;
    dialog->showForm(false, true);
    dialog->Form->close();  // a modeless window with free on close frees itself
    EXPECT_EQ(ref, nullptr);
}

// The first picker has range −12 to 12 and no change callback; the second has range 1 to 16 and
// counts its callback calls. Both are kept in lIntPicker, so SetControlData and GetControlData
// move their variables along with the other controls. Setting the value with updateValue(12,
// false) runs no callback, so changes stays 0 while channel still reads 12 back.
TEST(CodeBuiltDialog, PickersCopyTheirVariablesWithTheOtherControls) {
    int16_t transpose = 2;
    int32_t channel = 1;
    Txplatform dialog(nullptr, "Pickers", 0, 0, 200, 120, bsDialog);
    TIntPicker* shift = dialog.AddIntPicker(10, 10, 80, 24, -12, 12, nullptr, &transpose);
    int changes = 0;
    TIntPicker* midi = dialog.AddIntPicker(
        10, 40, 80, 24, 1, 16, [&](TIntPicker*) { ++changes; }, &channel);
    EXPECT_EQ(dialog.lIntPicker.size(), 2u);
    EXPECT_EQ(shift->pos(), QPoint(10, 10));
    transpose = -3;
    channel = 9;
    dialog.SetControlData();
    EXPECT_EQ(shift->value(), -3);
    EXPECT_EQ(midi->value(), 9);
    midi->updateValue(12, false);
    channel = 0;
    dialog.GetControlData();
    EXPECT_EQ(channel, 12);
    EXPECT_EQ(changes, 0);
}

// Once bound with bindChromeBox, the box shows metronome's value. A click toggles it and runs its
// callback once, and closing the form copies the unchecked state back. The plain button's height
// of −6 gives the font height plus 6.
TEST(CodeBuiltDialog, ChromeCheckBoxesFollowTheirVariables) {
    bool metronome = true;
    int clicks = 0;
    Txplatform dialog(nullptr, "Chrome", 0, 0, 200, 120, bsDialog);
    TBtnChrome* box = Txplatform::AddChromeButton(
        "Metronome", 10, 10, 0, 0, [&] { ++clicks; }, &metronome, 16, dialog.Form);
    dialog.bindChromeBox(box);
    EXPECT_TRUE(box->getChecked());
    EXPECT_GE(box->width(), QFontMetrics(box->font()).horizontalAdvance("Metronome"));
    dialog.showForm(false, false);
    QTest::mouseClick(box, Qt::LeftButton);
    dialog.Form->close();
    EXPECT_FALSE(metronome);
    EXPECT_EQ(clicks, 1);

    TXbutton* plain = Txplatform::AddXButton(
        "Play", 10, 50, 0, -6, [&] { ++clicks; }, dialog.Form);
    EXPECT_EQ(plain->height(), QFontMetrics(plain->font()).height() + 6);
}
