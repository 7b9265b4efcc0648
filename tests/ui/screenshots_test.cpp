// Pictures of every standard dialog, for a person to check the look. They are
// saved only when JV_SCREENSHOT_DIR is set (the ui_screenshots target).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/globals_gen.h"
#include "support/startup_fixture.h"
#include "ui/crash_report_dialog.h"
#include "ui/drag_drop_dialog.h"
#include "ui/list_chooser_dialog.h"
#include "ui/media_frame_widget.h"
#include "ui/progress_window.h"
#include "ui/standard_dialog.h"
#include "ui_test_support.h"

namespace {

// Saves the next modal window under `name`, then closes it with Escape.
ModalScript::Step shoot(const std::string& name) {
    // The name is captured by value because the step runs later, once the modal dialog opens.
    // Processing events first lets the dialog lay out and paint before the shot.
    return [name](QWidget* w) {
        QApplication::processEvents();
        SaveScreenshot(w, name);
        PressKey(w, Qt::Key_Escape);
    };
}

}  // namespace

TEST(Screenshot, StandardDialogs) {
    setDefaultDialogParameters();
    int32_t number = 64;
    double factor = 1.25;
    std::string name = "Intro";
    std::vector<int32_t> values = {1, 4, 8};
    int32_t choice = 1;
    std::vector<std::string> qa = {"Title of the song?", "Composer?"};
    // Steps are used in order, one for each modal dialog opened. These ten names must keep the
    // order of the ten run calls below.
    ModalScript script({shoot("run_ok"), shoot("run_ok_cancel"), shoot("run_yes_no"),
                        shoot("run_yes_no_cancel"), shoot("pop_integer"), shoot("pop_float"),
                        shoot("pop_integers"), shoot("pop_string"), shoot("combo_list"),
                        shoot("pop_strings")});
    Txdlg::runOK("Jamvera",
                 "The song was saved. This message is long enough to wrap onto a "
                 "second line of the label.");
    Txdlg::runOKCancel("Jamvera", "Replace the style of all bars?");
    Txdlg::runYesNo("Jamvera", "Keep the recorded part?", mrYes);
    Txdlg::runYesNoCancel("Jamvera", "Save changes to the song before closing?", mrYes);
    Txdlg::runPopInteger("Velocity", "Velocity", 1, 127, number);
    Txdlg::runPopFloat("Tempo", "Tempo factor", 0.5, 2.0, factor);
    Txdlg::runPopIntegers({"Levels", "Bass", "Drums", "Piano"}, 0, 127, values);
    Txdlg::runPopString("Part marker", "Name of the part", name);
    Txdlg::runComboList("Style", "Choose a style", {"Swing", "Bossa", "Rock"}, choice);
    Txdlg::runPopStrings("Song", &qa, 320, 10);
    // Finished only when all ten steps were used, so each call really opened a modal dialog.
    EXPECT_TRUE(script.finished());
}

// A code-built dialog laid out by relative placement, as the program's own
// dialogs are.
TEST(Screenshot, CodeBuiltDialog) {
    int32_t bars = 32;
    std::string title = "Blue Bossa";
    bool loop = true;
    int32_t ending = 1;
    const int m = 10;
    // Controls are placed one after another relative to earlier ones, so each placement needs the
    // control it refers to to be placed already.
    Txplatform dialog(nullptr, "Song settings", 0, 0, 420, 300, bsDialog);
    QLabel* titleLabel = dialog.AddLabel("Title", m, m + 4, 0, 0);
    TxEdit* titleEdit = dialog.AddEdit(0, m, 220, 24, &title);
    Txplatform::rightOf(titleEdit, titleLabel, alClient, 60 - titleLabel->width());
    QLabel* barsLabel = dialog.AddLabel("Bars", m, 0, 0, 0);
    TxEdit* barsEdit = dialog.AddEdit(0, 0, 80, 24, &bars);
    Txplatform::belowOf(barsEdit, titleEdit, alLeft, 8);
    // The label is placed left of its edit to get its row. The move on the next line then sets x
    // back to the margin m and keeps y.
    Txplatform::leftOf(barsLabel, barsEdit, alClient, 60 - barsLabel->width() - m);
    barsLabel->move(m, barsLabel->y());
    TxCheckBox* loopBox = dialog.AddCheckBox("Loop the song", 0, 0, 0, 0, &loop);
    Txplatform::belowOf(loopBox, barsEdit, alLeft, 8);
    const std::vector<std::string> endings = {"Fade out", "Hold the last chord", "Stop"};
    TxRadioGroup* group = dialog.AddRadioGroup("Ending", m, 0, 420 - 2 * m, 110, &endings, &ending);
    Txplatform::belowOf(group, loopBox, alNone, 10);
    QPushButton* cancel = dialog.AddButton("Cancel", 0, 0, 90, 26, mrCancel);
    QPushButton* ok = dialog.AddButton("OK", 0, 0, 90, 26, mrOk);
    Txplatform::leftOf(cancel, m);
    Txplatform::belowOf(cancel, group, alNone, 12);
    Txplatform::leftOf(ok, cancel, alTop, 8);
    // The height is derived from the bottom of the Cancel button plus the margin, so the dialog
    // ends just below its last row.
    dialog.setDimensions(420, cancel->y() + cancel->height() + m);
    dialog.centerOnScreen();
    ModalScript script({shoot("code_built_dialog")});
    // The scripted step runs while showForm is open: it takes the shot and presses Escape.
    dialog.showForm(true, false);
    EXPECT_TRUE(script.finished());
}

TEST(Screenshot, ProgressWindows) {
    // Progress forms are not modal, so they are shot directly, after processing events so they are
    // painted.
    TProgressForm one;
    one.OpenProgress("Converting song.wav");
    for (int i = 0; i < 40; ++i) {
        one.UpdateProgress(false);
    }
    QApplication::processEvents();
    SaveScreenshot(&one, "progress");
    one.CloseProgress();

    TProgress2LevelForm two;
    // Level one shows 2 of 3 songs and level two shows 24 of 64 bars.
    two.OpenProgress1("Rendering 3 songs", 3, true);
    two.UpdateProgress1(false, 2);
    two.OpenProgress2("Blue Bossa: bar 24 of 64", 64, true);
    two.UpdateProgress2(false, 24);
    QApplication::processEvents();
    SaveScreenshot(&two, "progress_two_levels");
    // Level two is closed before level one, the reverse of the order they were opened in.
    two.CloseProgress2();
    two.CloseProgress1();
}

// The crash dialog as it first appears and with its report shown.
TEST(Screenshot, CrashReportDialog) {
    ModalScript script({[](QWidget* w) {
        // The cast relies on the first modal window being the crash dialog opened by
        // ExceptionHandler below.
        auto* dialog = static_cast<TExceptionDialog*>(w);
        // Waits up to five seconds for Save to become enabled, so the first shot shows the dialog
        // once its report is ready.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->SaveBtn->isEnabled(), 5000);
        SaveScreenshot(w, "crash_report");
        ClickButton(w, "Details >>");
        QApplication::processEvents();
        SaveScreenshot(w, "crash_report_details");
        PressKey(w, Qt::Key_Escape);
    }});
    // The exception handler raises the crash dialog for this error, and the script above runs
    // inside it.
    TExceptionDialog::ExceptionHandler(
        std::make_exception_ptr(std::runtime_error("The style file could not be read")));
    EXPECT_TRUE(script.finished());
}

// The list chooser with descriptions, filtered as a user would type. A list
// as long as the ones it is made for, so the picture shows the real use.
TEST(Screenshot, ListChooser) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Slow Blues", "A slow 12/8 blues with a walking piano"},
        {"Fast Blues", "Up-tempo blues, four to the bar"},
        {"Blues Shuffle", "Medium shuffle with a boogie bass"},
        {"Chicago Blues", "Electric blues, guitar fills"},
        {"Jazz Blues", "Swing blues with a walking bass"},
        {"Bossa Nova", "Brazilian, nylon guitar and brushes"},
        {"Samba", "Fast Brazilian, two feel"},
        {"Jazz Waltz", "Three-four swing, brushes"},
        {"Medium Swing", "Four-four swing, ride cymbal"},
        {"Up-tempo Swing", "Bebop tempo, walking bass"},
        {"Ballad", "Slow ballad, sustained strings"},
        {"Country Two-Step", "Boom-chick bass and acoustic guitar"},
        {"Country Waltz", "Three-four with pedal steel pads"},
        {"Rock Straight", "Straight eighths, power chords"},
        {"Soft Rock", "Light drums, electric piano"},
        {"Funk", "Sixteenths, slap bass and clavinet"},
        {"Reggae", "Off-beat skank, one-drop drums"},
        {"Latin Rock", "Percussion and organ"},
        {"Gospel", "Organ and piano, triplet feel"},
        {"Polka", "Two-four, oom-pah bass"},
    };
    std::vector<std::string> styles;
    std::vector<std::string> memos;
    // Splits the rows into two parallel lists, so a name and its description share an index.
    for (const auto& [name, memo] : rows) {
        styles.push_back(name);
        memos.push_back(memo);
    }
    int32_t choice = 2;
    auto* dialog = new TSelectorDlg(&styles, &memos, choice);
    ModalScript script({[](QWidget* w) {
        QApplication::processEvents();
        SaveScreenshot(w, "list_chooser");
        // Typing filters the list, and the second shot shows only the matching rows.
        TypeInto(w, "blues");
        QApplication::processEvents();
        SaveScreenshot(w, "list_chooser_filtered");
        PressKey(w, Qt::Key_Escape);
    }});
    dialog->showForm(true, true);
    EXPECT_TRUE(script.finished());
}

namespace {
// Gives the screenshot tests that need start-up state, such as the JVWI preferences, the start-up
// fixture.
class ScreenshotWithStartUp : public StartUpTest {};
}  // namespace

// The drag-and-drop settings as they open, and with a custom folder in use.
TEST_F(ScreenshotWithStartUp, DragDropDialog) {
    TDragDropDialog dialog(nullptr);
    dialog.show();
    QApplication::processEvents();
    SaveScreenshot(&dialog, "drag_drop");
    JVWI->DragDrop_Allow = false;
    JVWI->CustomDragDropSlash = true;
    JVWI->CustomDragDropSlashName = "/home/user/Music/DAW imports/";
    // The dialog is not reopened. DisplaySettings re-reads the preferences changed just above into
    // the shown controls.
    dialog.DisplaySettings();
    QApplication::processEvents();
    SaveScreenshot(&dialog, "drag_drop_custom_folder");
}

// Media player frames: a bare one, one with two files and a caption, and
// the floating media window with the volume pop-up open.
TEST_F(ScreenshotWithStartUp, MediaFrame) {
    const std::string wav = Path("tone.wav");
    // A file holding only "RIFF" is enough to give the frames a real path to list.
    std::ofstream(wav) << "RIFF";
    QWidget host;
    host.resize(420, 110);
    // The frames are children of host, so showing host shows them and they go when host does.
    auto* bare = new TQTMediaFrame(&host, "Next file", "Show file", "Play", "Stop");
    bare->setGeometry(10, 10, 400, 28);
    auto* two = new TQTMediaFrame(&host, "Next file", "Show file", "Play", "Stop");
    two->txtCaption = "Audition";
    two->setGeometry(10, 46, 400, 50);
    two->addMediaPath(wav, false);
    // The same file is added twice, so the frame has two entries to show.
    two->addMediaPath(wav, false);
    host.show();
    QApplication::processEvents();
    SaveScreenshot(&host, "media_frames");
    // Opens the volume pop-up so it can be shot on its own. It is hidden again afterwards.
    two->VolumeClick();
    QApplication::processEvents();
    SaveScreenshot(two->popupVolume, "media_volume_popup");
    two->popupVolume->hide();
}
