/*
 * Runs each small shared modal dialog through a ModalScript, whose steps act on the dialog once it
 * opens, then checks what the dialog returns and which globals it writes. Controls are found by
 * numeric id through FindId. The helpers below wrap that lookup and send clicks and keys the way a
 * user would. The SmallDialogs fixture builds on RecordsTest's setup and switches Qt to its own
 * dialogs so that scripts can reach every window. A screenshot test saves each dialog as it first
 * appears and then escapes it. A last group checks the non-modal feedback window, which shows a
 * picture and a message and is reused between calls.
 */
#include "ui/small_shared_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "core/global_records.h"
#include "core/machine_state.h"
#include "core/records_gen.h"
#include "support/records_fixture.h"
#include "ui/control_access_widget.h"
#include "ui/correct_feedback_window.h"
#include "ui_test_support.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

class SmallDialogs : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // Without this attribute a platform font dialog could open instead; the font test casts
        // the scripted window to QFontDialog, which only holds for Qt's own dialog.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
};

// A missing or wrongly typed control only records a non-fatal failure naming the id and returns
// null, so a caller that dereferences the result needs its own ASSERT first.
template <typename T>
T* control(QWidget* w, int id) {
    auto* found = qobject_cast<T*>(FindId(w, id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

void clickId(QWidget* w, int id) {
    QWidget* c = FindId(w, id);
    ASSERT_NE(c, nullptr) << id;
    // Clicking 6 pixels in from the left at mid-height lands on the indicator of a radio or check
    // box, however wide its label is.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
}

// Replaces the text of the tagged edit as a user would.
void typeInto(QWidget* w, int id, const QString& text) {
    auto* edit = control<QLineEdit>(w, id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Selecting all and then pressing Backspace empties the edit through key events, so keyClicks
    // types the whole value instead of appending it, and every change passes through the edit's
    // signals.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Wraps a single key press as a script step, for turns where the dialog only needs to be
// dismissed.
ModalScript::Step press(Qt::Key key) {
    return [key](QWidget* w) { PressKey(w, key); };
}

TEST_F(SmallDialogs, TrackChooserCountsNoneAsTheFirstEntry) {
    const struct {
        bool allowNone;
        int row;
        int32_t result;
    } cases[] = {{true, 0, 0}, {true, 1, 1}, {false, 0, 0}, {false, 3, 3}};
    for (const auto& c : cases) {
        QString first;
        ModalScript script({[&](QWidget* w) {
            auto* list = control<QListWidget>(w, 101);
            first = list->item(0)->text();
            const QPoint at = list->visualItemRect(list->item(c.row)).center();
            // The single click selects the row and the double-click accepts the dialog on it.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        }});
        EXPECT_EQ(TrackSelectEditScreen(5, nullptr, 0, c.allowNone, ""), c.result);
        EXPECT_EQ(first.startsWith("<None>"), c.allowNone);
    }
    // Moving down and then escaping returns the first argument, 4, unchanged; the moved-to row is
    // discarded.
    ModalScript script({[](QWidget* w) {
        PressKey(w, Qt::Key_Down);
        PressKey(w, Qt::Key_Escape);
    }});
    EXPECT_EQ(TrackSelectEditScreen(4, nullptr, 0, false, "Pick"), 4);
}

TEST_F(SmallDialogs, NumberEntryWritesOnlyAValidConfirmedValue) {
    int32_t value = 5;
    // Typed but cancelled: untouched.
    ModalScript cancelled({[](QWidget* w) {
        typeInto(w, 217, "9");
        PressKey(w, Qt::Key_Escape);
    }});
    // Escape returns false even after typing, and the caller's value stays 5.
    EXPECT_FALSE(IntegerEditScreen(value, 1, 16, 0, 0, "Channel", nullptr));
    EXPECT_EQ(value, 5);
    // Out of range, then a bad character: refused, the dialog stays; then valid.
    bool stillOpen = false;
    ModalScript refused({[&](QWidget* w) {
        // 20 is above the maximum of 16 and "1x" is not a number; each refusal adds one notice and
        // leaves the dialog open, so two notices are expected, the first naming 20.
        typeInto(w, 217, "20");
        PressKey(w, Qt::Key_Return);
        typeInto(w, 217, "1x");
        PressKey(w, Qt::Key_Return);
        stillOpen = w->isVisible();
        EXPECT_EQ(value, 5);
        typeInto(w, 217, "12");
        PressKey(w, Qt::Key_Return);
    }});
    EXPECT_TRUE(IntegerEditScreen(value, 1, 16, 0, 0, "Channel", nullptr));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(value, 12);
    ASSERT_EQ(HeadlessNotices().shown.size(), 2u);
    EXPECT_NE(HeadlessNotices().shown[0].text.find("20"), std::string::npos);
    // A Max above 255: the byte keeps the low 8 bits.
    uint8_t byte = 1;
    ModalScript wide({[](QWidget* w) {
        typeInto(w, 217, "300");
        PressKey(w, Qt::Key_Return);
    }});
    // The maximum of 1000 accepts 300, but the result is stored in a byte: 300 is 0x12C, so 0x2C,
    // which is 44, is kept.
    EXPECT_TRUE(ByteEditScreen(byte, 0, 1000, 0, 0, "Value", nullptr));
    EXPECT_EQ(byte, 300 & 0xFF);
}

TEST_F(SmallDialogs, ImportChoiceFollowsTheRadiosAndCancelGivesNothing) {
    // Resets the import choices, so the substyle and replace flags checked below start from known
    // values.
    SetPopImpToDefaults();
    ModalScript cancelled({[](QWidget* w) {
        clickId(w, 203);
        PressKey(w, Qt::Key_Escape);
    }});
    // Cancelling returns 0 and leaves gHelpPopMenuChoice at 0, even though a radio was clicked
    // first.
    EXPECT_EQ(JVWPopImportChoice(nullptr, 5, 3, 7), 0);
    EXPECT_EQ(gHelpPopMenuChoice, 0u);

    int destination = -1;
    ModalScript chosen({[&](QWidget* w) {
        clickId(w, 204);  // Guitar
        // The destination combo already shows index 3, the same value as the third argument, and
        // OK writes it to gImportDestination.
        destination = control<QComboBox>(w, 346)->currentIndex();
        clickId(w, 1201);  // B substyle off
        clickId(w, 207);   // replace
        ClickButton(w, "OK");
    }});
    EXPECT_EQ(JVWPopImportChoice(nullptr, 5, 3, 7), 4);
    EXPECT_EQ(destination, 3);
    EXPECT_EQ(gImportDestination, 3);
    EXPECT_FALSE(Shared->ImportBSubstyle);
    EXPECT_TRUE(Shared->ImportASubstyle);
    EXPECT_FALSE(ImportAddToExistingPatterns);
}

TEST_F(SmallDialogs, TrimReadsBothEditsAndRefusesOutOfRange) {
    NewVar->TrimTSBeats = 4;
    NewVar->TrimTSTicks = 0;
    Shared->TrimType = 0;
    bool beatsEnabled = true;
    ModalScript script({[&](QWidget* w) {
                            auto* type = control<QComboBox>(w, 3001);
                            type->setFocus();
                            // End selects the last type; the combo stores it in Shared->TrimType
                            // at once and disables the beats edit 200.
                            QTest::keyClick(type, Qt::Key_End);  // "Trim ALL rows"
                            beatsEnabled = FindId(w, 200)->isEnabled();
                            EXPECT_EQ(Shared->TrimType, 2);  // stored at once
                            QTest::keyClick(type, Qt::Key_Home);
                            typeInto(w, 200, "9");
                            typeInto(w, 201, "30");
                            // Beats of 9 are refused, and ticks of 30 are not written either
                            // (TrimTSTicks stays 0), so nothing is stored until both edits are
                            // valid.
                            ClickButton(w, "OK");  // beats 9 refused
                            EXPECT_TRUE(w->isVisible());
                            EXPECT_EQ(NewVar->TrimTSTicks, 0);
                            typeInto(w, 200, "8");
                            ClickButton(w, "OK");
                        },
                        [](QWidget* w) {
                            // Disabled, but still read: a stale bad value is refused.
                            control<QLineEdit>(w, 200)->setText("12");
                            ClickButton(w, "OK");
                            EXPECT_TRUE(w->isVisible());
                            PressKey(w, Qt::Key_Escape);
                        }});
    EXPECT_TRUE(RunTrimDialog(nullptr));
    EXPECT_FALSE(beatsEnabled);
    EXPECT_EQ(Shared->TrimType, 0);
    EXPECT_EQ(NewVar->TrimTSBeats, 8);
    EXPECT_EQ(NewVar->TrimTSTicks, 30);
    // The second run starts with TrimType 2 and is cancelled, so it returns false and the beats
    // stay 8.
    Shared->TrimType = 2;
    EXPECT_FALSE(RunTrimDialog(nullptr));
    EXPECT_EQ(NewVar->TrimTSBeats, 8);
}

TEST_F(SmallDialogs, ChordDialogStartsAtCmaj7EveryTime) {
    ModalScript script({[](QWidget* w) {
                            clickId(w, 210);  // "G7b9b13"
                            ClickButton(w, "OK");
                        },
                        [](QWidget* w) {
                            EXPECT_TRUE(control<QRadioButton>(w, 202)->isChecked());
                            ClickButton(w, "OK");
                        },
                        press(Qt::Key_Escape)});
    // Clicking radio 210 returns 10 and records 9 as the last choice. The next run opens on radio
    // 202 again and returns 2, and Escape returns 0.
    EXPECT_EQ(RunChordPopDialog(nullptr), 10);
    EXPECT_EQ(gChordPopLastChoice, 9);
    EXPECT_EQ(RunChordPopDialog(nullptr), 2);
    EXPECT_EQ(RunChordPopDialog(nullptr), 0);
}

TEST_F(SmallDialogs, ChordSetStartsAtTheDefault) {
    bool rockChecked = false;
    ModalScript script({[&](QWidget* w) {
                            rockChecked = control<QRadioButton>(w, 203)->isChecked();
                            clickId(w, 202);
                            ClickButton(w, "OK");
                        },
                        press(Qt::Key_Escape)});
    // With arguments (3, 3, 0), radio 203 is checked at open; clicking 202 and OK returns 2. The
    // second run escapes and returns 0.
    EXPECT_EQ(RunChordSetChoiceDialog(nullptr, 3, 3, 0), 2);
    EXPECT_TRUE(rockChecked);
    EXPECT_EQ(RunChordSetChoiceDialog(nullptr, 3, 1, 0), 0);
}

TEST_F(SmallDialogs, RenameOptionsKeepEverythingUntilTheLengthIsValid) {
    JVWI->LFNRenameALLCapsToUpperLower = true;
    JVWI->LFNRenameExistingLFN = true;
    JVWI->LFNRenameUntitledSong = true;
    JVWI->LFNRenameMaxLFNTitleLength = 65;
    ModalScript script({[](QWidget* w) {
        // Clicking 202 unticks the existing-name option in the dialog only; the global stays true
        // while the length 66 is refused.
        clickId(w, 202);
        typeInto(w, 205, "66");
        ClickButton(w, "OK");
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(JVWI->LFNRenameExistingLFN);
        // After the refusal, focus goes back to the length edit so the user can correct it.
        EXPECT_EQ(QApplication::focusWidget(), FindId(w, 205));
        typeInto(w, 205, "40");
        ClickButton(w, "OK");
    }});
    EXPECT_TRUE(RunRenameLFNDialog(nullptr));
    // Only the clicked option changed. The untitled option and the new length of 40 are stored on
    // the second OK.
    EXPECT_FALSE(JVWI->LFNRenameExistingLFN);
    EXPECT_TRUE(JVWI->LFNRenameUntitledSong);
    EXPECT_EQ(JVWI->LFNRenameMaxLFNTitleLength, 40);
}

TEST_F(SmallDialogs, FontChoiceStartsAtTimesNewRomanWhenUnnamed) {
    QString shown;
    ModalScript script({[&](QWidget* w) {
        shown = static_cast<QFontDialog*>(w)->currentFont().family();
        PressKey(w, Qt::Key_Escape);
    }});
    QFont font;
    // The family is set empty; the check below shows that ChooseAFont replaces it with "Times New
    // Roman" even though the dialog is cancelled and returns false.
    font.setFamily("");
    EXPECT_FALSE(QSDialog::ChooseAFont(font, false));
    EXPECT_EQ(font.family(), "Times New Roman");
    // This confirms the script's step really ran against the font dialog.
    EXPECT_TRUE(script.finished());
}

// Pictures of each small dialog as it first shows.
TEST(Screenshot, SmallSharedDialogs) {
    // This plain TEST has no fixture, so it resets the global records itself.
    ResetGlobalRecordsForTests();
    SetPopImpToDefaults();
    const std::vector<std::pair<std::string, std::function<void()>>> dialogs{
        {"track_select", [] { TrackSelectEditScreen(1, nullptr, 5, true, ""); }},
        {"integer_edit",
         [] {
             int32_t v = 7;
             IntegerEditScreen(v, 1, 16, 0, 0, "MIDI Channel", nullptr);
         }},
        {"import_instrument", [] { JVWPopImportChoice(nullptr, 5, 1, 0); }},
        {"trim_pattern", [] { RunTrimDialog(nullptr); }},
        {"chord_pop", [] { RunChordPopDialog(nullptr); }},
        {"chord_set", [] { RunChordSetChoiceDialog(nullptr, 3, 1, 0); }},
        {"rename_lfn", [] { RunRenameLFNDialog(nullptr); }},
    };
    for (const auto& [name, run] : dialogs) {
        // A structured binding cannot be captured by a lambda before C++20, so name is copied into
        // an init-capture.
        ModalScript script({[name = name](QWidget* w) {
            // The short wait lets the dialog paint before it is captured.
            QTest::qWait(50);
            SaveScreenshot(w, name);
            PressKey(w, Qt::Key_Escape);
        }});
        run();
        EXPECT_TRUE(script.finished()) << name;
    }
    XLanguage = 0;
    // The feedback window is not modal, so ShowDlg returns and the window can be captured
    // directly.
    TfrmCorrectDlg::ShowDlg("Well done! That was a major third.");
    SaveScreenshot(frmCorrectDlg, "correct_feedback");
    TfrmCorrectDlg::HideDlg();
}

}  // namespace

namespace {

TEST(CorrectFeedback, ShowsAPictureAndTheMessageThenHides) {
    XLanguage = 0;
    // Calling HideDlg before any ShowDlg must not fail.
    TfrmCorrectDlg::HideDlg();  // nothing to hide yet is fine
    TfrmCorrectDlg::ShowDlg("Right!");
    ASSERT_NE(frmCorrectDlg, nullptr);
    EXPECT_TRUE(frmCorrectDlg->isVisible());
    EXPECT_FALSE(frmCorrectDlg->isModal());
    EXPECT_EQ(frmCorrectDlg->pnlMsg->text(), "Right!");
    EXPECT_EQ(frmCorrectDlg->pnlMsg->font().pointSize(), 11);
    const QImage shown = frmCorrectDlg->imgCorrectImage->pixmap().toImage();
    bool oneOfThree = false;
    // The shown pixmap has to equal one of the pictures held in imgCorrect.
    for (const QPixmap& picture : frmCorrectDlg->imgCorrect)
        oneOfThree = oneOfThree || picture.toImage() == shown;
    EXPECT_TRUE(oneOfThree);

    TfrmCorrectDlg* same = frmCorrectDlg;
    XLanguage = 3;
    // A second ShowDlg reuses the same window. With XLanguage 3 and a 40-character message, the
    // font drops from 11 to 10 points and the picture becomes the blank image with text drawn on
    // it.
    TfrmCorrectDlg::ShowDlg(std::string(40, 'x'));
    // XLanguage is reset straight away so that later checks and tests see 0.
    XLanguage = 0;
    EXPECT_EQ(frmCorrectDlg, same);
    EXPECT_EQ(frmCorrectDlg->pnlMsg->font().pointSize(), 10);
    // The blank picture with the text written on it.
    const QImage written = frmCorrectDlg->imgCorrectImage->pixmap().toImage();
    EXPECT_NE(written, frmCorrectDlg->imgCorrectBlank.toImage());
    EXPECT_EQ(written.size(), frmCorrectDlg->imgCorrectBlank.size());
    TfrmCorrectDlg::HideDlg();
    EXPECT_FALSE(frmCorrectDlg->isVisible());
}

}  // namespace
