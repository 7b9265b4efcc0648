/*
 * Tests the file open and save dialogs, the font dialog and the control-access helpers of Txdlg.
 * Each test builds a ModalScript whose steps run in turn, one for each modal window that opens, so
 * the blocking dialog calls can finish and the test then checks what they returned. The
 * FileDialogs fixture makes Qt use its own dialogs, which have child widgets that can be found and
 * typed into, and supplies a temporary folder plus a touch() helper that creates empty files
 * there. HeldControlAccess clears the notice sink so messages go to HeadlessNotices, where a test
 * can count and read them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/records_gen.h"
#include "platform/user_notices.h"
#include "ui/control_access_widget.h"
#include "ui/dialog_values.h"
#include "ui/file_choice_rules.h"
#include "ui/standard_dialog.h"
#include "ui_test_support.h"

namespace {

// Description and pattern alternate, split by '|'. The first pattern, *.wav, is the extension the
// save tests expect to be forced onto a typed name.
const std::string kWaveFilter = "Wave files|*.wav|All files|*.*";

class FileDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        // Native dialogs have no Qt child widgets, so findChild("fileNameEdit") and QTest key
        // presses would find nothing to act on.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        resetDlgStrings();
        // An ASSERT in SetUp stops the test before any dialog opens, so path() is never built from
        // an invalid folder.
        ASSERT_TRUE(dir_.isValid());
    }
    std::string folder() const { return dir_.path().toStdString(); }
    std::string path(const char* name) const { return folder() + "/" + name; }
    // Opening with WriteOnly creates an empty file. A failed ASSERT here returns only from this
    // helper, but gtest still marks the test as failed.
    void touch(const char* name) const {
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir_;
};

QLineEdit* fileNameEdit(QWidget* w) {
    // "fileNameEdit" is the object name of the name box in Qt's own file dialog. The result is
    // null when the window has no such box.
    return w->findChild<QLineEdit*>("fileNameEdit");
}

// Types a name into the file dialog's name box as a user would and confirms.
ModalScript::Step typeName(const QString& name) {
    // The lambda captures name by value because the step runs later, once the dialog is open.
    // Select-all followed by Backspace clears any preselected name before typing, and Return
    // accepts.
    return [name](QWidget* w) {
        QLineEdit* edit = fileNameEdit(w);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

ModalScript::Step press(Qt::Key key) {
    return [key](QWidget* w) { PressKey(w, key); };
}

ModalScript::Step click(const char* text) {
    return [text](QWidget* w) { ClickButton(w, text); };
}

// The last argument of saveDialog is false, so no overwrite question appears. Cases: "take1" gets
// .wav added, "take1.mp3" has its extension replaced by .wav, and "TAKE1.WAV" is kept as typed, so
// the extension check ignores case.
TEST_F(FileDialogs, SavedNameTakesTheSelectedFilterExtension) {
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"take1", "take1.wav"}, {"take1.mp3", "take1.wav"}, {"TAKE1.WAV", "TAKE1.WAV"}};
    for (const auto& c : cases) {
        ModalScript script({typeName(c.typed)});
        EXPECT_EQ(Txdlg::saveDialog("Save take", kWaveFilter, folder(), false), path(c.saved))
            << c.typed;
        EXPECT_TRUE(script.finished());
    }
    // A wildcard entry names no extension to force.
    EXPECT_EQ(withFilterExtension("/a/take1.mp3", kWaveFilter, 2), "/a/take1.mp3");
}

TEST_F(FileDialogs, ReplacingAnExistingFileIsAskedFirst) {
    touch("take1.wav");
    {  // No shows the dialog again; cancelling it then gives nothing.
        QString question;
        // Three steps for three modal windows in order: the file dialog, then the overwrite
        // question (its title is captured and No is clicked), then the file dialog shown again,
        // which Escape cancels.
        ModalScript script({typeName("take1"),
                            [&](QWidget* w) {
                                question = w->windowTitle();
                                ClickButton(w, "No");
                            },
                            press(Qt::Key_Escape)});
        EXPECT_EQ(Txdlg::saveDialog("Save take", kWaveFilter, folder(), true), "");
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(question, "Overwrite file?");
    }
    {  // Cancel in the question gives nothing at once.
        ModalScript script({typeName("take1"), click("Cancel")});
        EXPECT_EQ(Txdlg::saveDialog("Save take", kWaveFilter, folder(), true), "");
        EXPECT_TRUE(script.finished());
    }
    {
        ModalScript script({typeName("take1"), click("Yes")});
        // Yes accepts the existing file and returns its full path.
        EXPECT_EQ(Txdlg::saveDialog("Save take", kWaveFilter, folder(), true), path("take1.wav"));
    }
    {  // Without the question an existing file is simply returned.
        ModalScript script({typeName("take1")});
        EXPECT_EQ(Txdlg::saveDialog("Save take", kWaveFilter, folder(), false), path("take1.wav"));
    }
}

TEST_F(FileDialogs, OpenPreselectsTheInitialNameAndCancelGivesNothing) {
    touch("song.wav");
    QString shownName;
    ModalScript script({[&](QWidget* w) {
                            shownName = fileNameEdit(w)->text();
                            // Return is sent to the name box itself so the preselected "song.wav"
                            // is accepted unchanged.
                            PressKey(fileNameEdit(w), Qt::Key_Return);
                        },
                        press(Qt::Key_Escape)});
    EXPECT_EQ(Txdlg::openDialog("Open", kWaveFilter, folder(), "song.wav"), path("song.wav"));
    EXPECT_EQ(shownName, "song.wav");
    // Without an initial name the second step's Escape cancels the dialog, and an empty string
    // comes back.
    EXPECT_EQ(Txdlg::openDialog("Open", kWaveFilter, folder()), "");
    EXPECT_TRUE(script.finished());
}

TEST_F(FileDialogs, OpenSeveralFilesInTheDialogsOrder) {
    touch("a.wav");
    touch("b.wav");
    // Several quoted names in one box select several files. The true argument makes openDialog
    // return a vector, checked here in the order the names were typed.
    ModalScript script({typeName("\"a.wav\" \"b.wav\"")});
    const auto chosen = Txdlg::openDialog("Open", kWaveFilter, folder(), true);
    EXPECT_EQ(chosen, (std::vector<std::string>{path("a.wav"), path("b.wav")}));
}

TEST_F(FileDialogs, BackslashFilterChoosesAFolder) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("takes"));
    ModalScript script({typeName("takes")});
    // A filter of a single backslash makes openDialog choose a folder, so typing a folder name
    // returns that folder's path.
    EXPECT_EQ(Txdlg::openDialog("Pick a folder", "\\", folder(), false),
              (std::vector<std::string>{path("takes")}));
}

TEST_F(FileDialogs, MissingStartFolderStartsInTheCurrentFolder) {
    QString shown;
    ModalScript script({[&](QWidget* w) {
        // The cast holds because the first modal window here is the QFileDialog itself.
        shown = static_cast<QFileDialog*>(w)->directory().absolutePath();
        PressKey(w, Qt::Key_Escape);
    }});
    // The start folder does not exist, so the dialog is expected to open in the process's current
    // folder instead.
    Txdlg::openDialog("Open", kWaveFilter, folder() + "/no such folder");
    EXPECT_EQ(shown, QDir::current().absolutePath());
}

TEST(FontDialog, OkTakesTheChosenSizeCancelKeepsTheRecord) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    tagLOGFONTA record{};
    // The negative height gives the size in pixels; a typed size of 30 points gives 30 * 96 / 72 =
    // 40 pixels, stored as -40.
    record.lfHeight = -16;  // 12 points at 96 pixels per inch
    record.lfWeight = 700;
    auto typeSize = [](const QString& size) {
        return [size](QWidget* w) {
            // The size box is taken to be the first line edit whose text parses as an integer; the
            // family name box does not.
            for (QLineEdit* edit : w->findChildren<QLineEdit*>()) {
                bool number = false;
                edit->text().toInt(&number);
                if (number) {
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClicks(edit, size);
                    QTest::keyClick(edit, Qt::Key_Return);
                    return;
                }
            }
            ADD_FAILURE() << "no size box";
        };
    };
    {
        ModalScript script({typeSize("30"), press(Qt::Key_Escape)});
        // OK returns true, writes the new height and fills in a face name, so its first character
        // is non-zero.
        ASSERT_TRUE(Txdlg::chooseFont(record));
        EXPECT_EQ(record.lfHeight, -40);
        EXPECT_NE(record.lfFaceName.items[0], 0);
        // Escape cancels, returns false and leaves the record as OK left it.
        EXPECT_FALSE(Txdlg::chooseFont(record));
        EXPECT_EQ(record.lfHeight, -40);
    }
}

// Control access by the caller's controls and by tags.
class HeldControlAccess : public ::testing::Test {
  protected:
    void SetUp() override {
        // With no sink set, getInt's messages go to HeadlessNotices, which is cleared so each test
        // counts only its own.
        SetNotices(nullptr);
        HeadlessNotices().shown.clear();
    }
};

// The last argument of getInt chooses whether a bad value raises a notice. Cases: INT32_MIN parses
// at its limit, and the range bounds are inclusive ("10" within 0..10). "x", "12" and " 5"
// (leading space) are rejected, and value stays 7.
TEST_F(HeldControlAccess, NumbersAreCheckedBeforeTheyAreWritten) {
    const struct {
        const char* text;
        int32_t min, max;
        bool ok;
        int32_t value;
    } cases[] = {
        {"-2147483648", INT32_MIN, 0, true, INT32_MIN},
        {"x", INT32_MIN, 0, false, 7},
        {"12", 0, 10, false, 7},
        {"10", 0, 10, true, 10},
        {" 5", 0, 10, false, 7},
    };
    for (const auto& c : cases) {
        int32_t value = 7;
        EXPECT_EQ(Txdlg::getInt(c.text, value, c.min, c.max, false), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int32_t value = 7;
    EXPECT_FALSE(Txdlg::getInt("x", value, 0, 10, true));
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text, invalidNumberRangeMessage(INT32_MIN, 0, 10));

    uint8_t byte = 9;
    // 300 does not fit the byte range 0..255, so the call fails and byte keeps 9.
    EXPECT_FALSE(Txdlg::getByte("300", byte, 0, 255, false));
    EXPECT_EQ(byte, 9);
    QLineEdit edit;
    Txdlg::setInt(&edit, 200);
    EXPECT_TRUE(Txdlg::getByte(&edit, byte, 0, 255, false));
    EXPECT_EQ(byte, 200);
    int16_t small = 3;
    // The key clicks append at the cursor, turning "200" into "2000", which fits int16_t and the
    // 0..5000 range.
    QTest::keyClicks(&edit, "0");  // "2000"
    EXPECT_TRUE(Txdlg::getInt(&edit, small, 0, 5000, false));
    EXPECT_EQ(small, 2000);
    // A null edit gives false rather than a value.
    EXPECT_FALSE(Txdlg::getInt(static_cast<QLineEdit*>(nullptr), value, 0, 10, false));
}

TEST_F(HeldControlAccess, TaggedControlsAreFoundReadAndWritten) {
    QWidget form;
    auto* label = new QLabel("Tempo", &form);
    auto* edit = new QLineEdit("120", &form);
    auto* plain = new QWidget(&form);
    auto* check = new QCheckBox("Loop", &form);
    SetControlId(label, 10);
    SetControlId(edit, 11);
    SetControlId(plain, 12);
    SetControlId(check, 13);
    std::vector<QRadioButton*> radios;
    for (int i = 0; i < 3; ++i) {
        radios.push_back(new QRadioButton(&form));
        SetControlId(radios.back(), 200 + i);
    }
    radios[0]->setChecked(true);
    int clicks = 0;
    QObject::connect(radios[1], &QRadioButton::clicked, [&] { ++clicks; });
    QObject::connect(check, &QCheckBox::clicked, [&] { ++clicks; });

    // Tags are looked up among the form's children: a label and a line edit give their text, while
    // a plain widget or an unknown tag gives "".
    EXPECT_EQ(Txdlg::getControlString(&form, 10), "Tempo");
    EXPECT_EQ(Txdlg::getControlString(&form, 11), "120");
    EXPECT_EQ(Txdlg::getControlString(&form, 12), "");
    EXPECT_EQ(Txdlg::getControlString(&form, 99), "");
    EXPECT_TRUE(Txdlg::setControlString(&form, 11, "96"));
    EXPECT_EQ(edit->text(), "96");
    EXPECT_FALSE(Txdlg::setControlString(&form, 12, "x"));

    // Arguments are the first tag (200), the count (3) and the index to check (1). The others are
    // unchecked, and clicked fires once, for the radio that became checked.
    Txdlg::setRadios(&form, 200, 3, 1);
    EXPECT_FALSE(radios[0]->isChecked());
    EXPECT_TRUE(radios[1]->isChecked());
    EXPECT_FALSE(radios[2]->isChecked());
    EXPECT_EQ(clicks, 1);
    uint8_t index = 9;
    EXPECT_TRUE(Txdlg::getRadios(&form, 200, 3, index));
    EXPECT_EQ(index, 1);
    // Index 5 is outside the three radios, so none stays checked and getRadios returns false.
    Txdlg::setRadios(&form, 200, 3, 5);
    EXPECT_FALSE(Txdlg::getRadios(&form, 200, 3, index));

    Txdlg::setCheck(check, true);
    bool on = false;
    Txdlg::getCheck(check, on);
    EXPECT_TRUE(on);
    // The count stays 1: setCheck changes the box without emitting clicked.
    EXPECT_EQ(clicks, 1);  // no click event from setCheck

    auto* nested = new QLabel("inner", plain);
    SetControlId(nested, 14);
    // The last argument allows a search below direct children; the nested label sits under plain,
    // so only true finds it.
    EXPECT_EQ(Txdlg::getControl(&form, 14, false), nullptr);
    EXPECT_EQ(Txdlg::getControl(&form, 14, true), nested);

    edit->setGeometry(5, 5, 50, 20);
    // Zero width and height keep the old size (50 x 20) but still move the control, and the call
    // returns false.
    EXPECT_FALSE(Txdlg::MoveControlTo(edit, 10, 10, 0, 0));
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 50, 20));
    EXPECT_TRUE(Txdlg::MoveControlTo(edit, 20, 20, 60, 30));
    // Every child moves by (3, 4), so the edit goes from (20, 20) to (23, 24).
    Txdlg::shiftControls(&form, 3, 4);
    EXPECT_EQ(edit->pos(), QPoint(23, 24));
}

}  // namespace
