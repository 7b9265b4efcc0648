// The drag-and-drop settings dialog driven by clicks and keys, its folder
// rules, emptying the folder into the desktop's trash, and the drag source.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "core/globals_gen.h"
#include "core/pending_application_core.h"
#include "platform/file_dialogs.h"
#include "song/pending_application_core.h"
#include "support/startup_fixture.h"
#include "ui/control_access_widget.h"
#include "ui/drag_drop_dialog.h"
#include "ui/drag_source_widget.h"
#include "ui_test_support.h"

namespace fs = std::filesystem;

namespace {

class DragDropDialogTest : public StartUpTest {
  protected:
    // Each test starts with the dialog shown, confirmations answered No and no folder queued for
    // browsing, so a test sets any answer it needs.
    void SetUp() override {
        StartUpTest::SetUp();
        // The trash lives below the test's own home.
        fs::create_directories(Path("xdg"));
        // XDG_DATA_HOME points at the scratch folder, so the trash ends up under xdg/Trash, where
        // the recycle test looks for the files.
        setenv("XDG_DATA_HOME", Path("xdg").c_str(), 1);
        HeadlessNotices().answer = false;
        HeadlessDialogs().folders.clear();
        dialog = std::make_unique<TDragDropDialog>(nullptr);
        dialog->show();
    }
    void TearDown() override {
        dialog.reset();
        unsetenv("XDG_DATA_HOME");
        StartUpTest::TearDown();
    }
    template <typename T = QWidget>
    T* control(int id) {
        auto* w = qobject_cast<T*>(FindId(dialog.get(), id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // A check box is clicked on its box; a button in its middle.
    void click(int id) {
        QWidget* w = control(id);
        const bool box = qobject_cast<QCheckBox*>(w) != nullptr;
        // Clicking at x = 6 hits a check box's indicator rather than its label; other controls are
        // clicked at their centre.
        QTest::mouseClick(w, Qt::LeftButton, {},
                          box ? QPoint(6, w->height() / 2) : w->rect().center());
    }
    // Selecting everything and deleting it before typing replaces the edit's text by keystrokes,
    // as a user would.
    void typeFolder(const std::string& text) {
        auto* edit = control<QLineEdit>(711);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    // Gives the text of each notice shown so far, in order, questions included.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& e : HeadlessNotices().shown)
            texts.push_back(e.text);
        return texts;
    }
    std::unique_ptr<TDragDropDialog> dialog;
};

TEST_F(DragDropDialogTest, ShowsThePreferencesAndTheFormatList) {
    auto* formats = control<QComboBox>(103);
    // The list holds six formats. Moving down twice from WAV at index 0 reaches MP3 at index 2.
    ASSERT_EQ(formats->count(), 6);
    EXPECT_EQ(formats->itemText(0).toStdString(), "WAV (uncompressed)");
    EXPECT_EQ(formats->itemText(2).toStdString(), "MP3");
    EXPECT_TRUE(control<QCheckBox>(100)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(105)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(101)->isChecked());
    // The folder edit and its browse button stay disabled until the custom folder box is checked.
    EXPECT_FALSE(control(711)->isEnabled());
    EXPECT_FALSE(control(712)->isEnabled());
    const std::string folder = DefaultDragDropSlash();
    // Both captions end with the default drag-and-drop folder.
    EXPECT_TRUE(control<QCheckBox>(5366)->text().toStdString().ends_with(": " + folder));
    EXPECT_TRUE(control<QGroupBox>(6114)->title().toStdString().ends_with("of " + folder + ")"));

    formats->setFocus();
    QTest::keyClick(formats, Qt::Key_Down);
    QTest::keyClick(formats, Qt::Key_Down);
    click(101);
    // GetSettings copies the controls into JVWI, giving format 2 and the MIDI-as-audio flag set.
    dialog->GetSettings();
    EXPECT_EQ(JVWI->DragDrop_DragAudioAsWAVWMA, 2);
    EXPECT_TRUE(JVWI->DragDrop_DragMIDITracksAsAudio);
}

TEST_F(DragDropDialogTest, UncheckingAllowDisablesTheOptionsButKeepsThem) {
    // Box 101 is checked first to show that its state and stored value survive being disabled.
    click(101);
    click(100);
    EXPECT_FALSE(JVWI->DragDrop_Allow);
    for (int id : {101, 102, 103, 104, 105, 203})
        EXPECT_FALSE(control(id)->isEnabled()) << id;
    // The recycle-at-start box stays enabled whatever Allow is set to.
    EXPECT_TRUE(control(5366)->isEnabled());
    EXPECT_TRUE(JVWI->DragDrop_DragMIDITracksAsAudio);
    EXPECT_TRUE(JVWI->DragDrop_DropComboTrackAsAudio);
    EXPECT_TRUE(control<QCheckBox>(101)->isChecked());
    click(100);
    for (int id : {101, 102, 103, 104, 105, 203})
        EXPECT_TRUE(control(id)->isEnabled()) << id;
}

TEST_F(DragDropDialogTest, CustomFolderRules) {
    fs::create_directories(Path("daw drop"));
    fs::create_directories(Path("other"));
    // Checking the custom folder box enables the edit.
    click(710);
    EXPECT_TRUE(control(711)->isEnabled());
    EXPECT_TRUE(messages().empty());  // an empty edit: no message, nothing stored
    EXPECT_EQ(JVWI->CustomDragDropSlashName.str(), "");

    typeFolder(Path("daw drop"));
    // Clicking elsewhere takes focus from the edit, which stores the folder with a slash appended
    // and shows it that way.
    click(6111);
    EXPECT_EQ(JVWI->CustomDragDropSlashName.str(), Path("daw drop/"));
    EXPECT_EQ(control<QLineEdit>(711)->text().toStdString(), Path("daw drop/"));
    EXPECT_EQ(DragDropSlash(), Path("daw drop/"));

    typeFolder(Path("missing"));
    QTest::keyClick(control(711), Qt::Key_Return);  // leaving the edit stores too
    ASSERT_FALSE(messages().empty());
    // A folder that does not exist is reported, and the last good folder is kept.
    EXPECT_EQ(messages().back(), Path("missing/") + " is not found. Cannot set custom folder name");
    EXPECT_EQ(JVWI->CustomDragDropSlashName.str(), Path("daw drop/"));

    // Browse: the folder picked comes back whole; cancelling keeps the text.
    HeadlessDialogs().folders.push_back(Path("other"));
    // The browse dialog returns the queued folder. On the second click the queue is empty, which
    // acts as a cancel.
    click(712);
    EXPECT_EQ(JVWI->CustomDragDropSlashName.str(), Path("other/"));
    click(712);
    EXPECT_EQ(control<QLineEdit>(711)->text().toStdString(), Path("other/"));
}

TEST_F(DragDropDialogTest, RecycleAtStartWarnsWhenCheckedOnly) {
    // Checking the box warns once. Unchecking it and pressing Defaults add no further message.
    click(5366);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("Note: With this setting checked"));
    click(5366);
    EXPECT_EQ(messages().size(), 1u);
    click(15);  // Defaults redisplays without a message
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(DragDropDialogTest, RecycleNowAsksAndMovesFilesToTheTrash) {
    const std::string folder = DragDropSlash();
    for (const char* name : {"Bass.wav", "Drums.mid"})
        std::ofstream(folder + name) << "data";
    // The question names the folder. Answered No, both files stay where they are.
    click(77);
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(messages()[0], "This will recycle (trash) all of the files in your folder " + folder +
                                 ". Only do this if your DAW sequencer has made a copy of these "
                                 "files in its own project folder.");
    EXPECT_TRUE(fs::exists(folder + "Bass.wav"));
    EXPECT_TRUE(fs::exists(folder + "Drums.mid"));

    HeadlessNotices().answer = true;
    // Answered Yes, each file moves to the trash's files folder, with a trashinfo record in its
    // info folder.
    click(77);
    EXPECT_FALSE(fs::exists(folder + "Bass.wav"));
    EXPECT_FALSE(fs::exists(folder + "Drums.mid"));
    EXPECT_TRUE(fs::exists(Path("xdg/Trash/files/Bass.wav")));
    const std::string info = Path("xdg/Trash/info/Drums.mid.trashinfo");
    ASSERT_TRUE(fs::exists(info));
    std::ifstream in(info);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("[Trash Info]"), std::string::npos);
    EXPECT_NE(text.find("Drums.mid"), std::string::npos);
}

TEST_F(DragDropDialogTest, OkKeepsTheSettingsAndCancelAfterDefaultsKeepsTheDefaults) {
    // The fixture's dialog is destroyed first, so only the dialog that RunDragDropDialog shows is
    // on screen.
    dialog.reset();
    // Values that differ from the defaults show whether Defaults took effect.
    JVWI->DragDrop_AlwaysOnTop = false;
    JVWI->DragDrop_DragAudioAsWAVWMA = 3;
    JVWI->CustomDragDropSlash = true;
    ModalScript script({[](QWidget* w) {
        QTest::mouseClick(FindId(w, 15), Qt::LeftButton);
        ClickButton(w, "Cancel");
    }});
    // The values Defaults set are still there after Cancel, and the run returns false.
    EXPECT_FALSE(RunDragDropDialog(nullptr, false));
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(JVWI->DragDrop_AlwaysOnTop);
    EXPECT_EQ(JVWI->DragDrop_DragAudioAsWAVWMA, 0);
    EXPECT_FALSE(JVWI->CustomDragDropSlash);

    ModalScript ok({[](QWidget* w) {
        // Clicking 102 at (6, 8) checks its box before OK. The run returns true and the setting is
        // kept.
        QTest::mouseClick(FindId(w, 102), Qt::LeftButton, {}, QPoint(6, 8));
        ClickButton(w, "OK");
    }});
    EXPECT_TRUE(RunDragDropDialog(nullptr, true));
    EXPECT_TRUE(JVWI->DragDrop_DragComboAsSeparateTracks);
}

TEST(DragSource, CarriesTheFilesAsLocalAddresses) {
    // A new drag source has no drag image.
    TDnDsource source(nullptr);
    EXPECT_EQ(source.dragBMP, nullptr);
    source.Files = {"/tmp/drop/Bass.wav", "/tmp/drop/Drums & Fills.mid"};
    // makeMimeData returns a new object that this test owns. Each file becomes a file URL whose
    // local path comes back unchanged, blanks and ampersand included.
    std::unique_ptr<QMimeData> mime(source.makeMimeData());
    ASSERT_EQ(mime->urls().size(), 2);
    EXPECT_EQ(mime->urls()[1].toLocalFile().toStdString(), "/tmp/drop/Drums & Fills.mid");
    EXPECT_EQ(mime->urls()[0].scheme().toStdString(), "file");
}

}  // namespace
