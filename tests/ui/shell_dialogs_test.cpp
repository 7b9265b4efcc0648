// The shell's own dialogs driven as a user would: tips of the day, the
// add-ons found, the feature browser and the help-video buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/folder_locations.h"
#include "core/help_video_page.h"
#include "support/startup_fixture.h"
#include "ui/control_access_widget.h"
#include "ui/help_video_button_widget.h"
#include "ui/shell/add_on_dialog.h"
#include "ui/shell/add_ons_found.h"
#include "ui/shell/feature_browser_dialog.h"
#include "ui/shell/feature_catalogue.h"
#include "ui/shell/tips_dialog.h"
#include "ui/shell/tips_of_the_day.h"
#include "ui/ui_glyphs.h"
#include "ui_test_support.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

namespace {

// Looks up a dialog control by its numeric id with FindId and casts it to T. A missing control, or
// one of another type, gives nullptr, and the recorded failure names the id.
template <typename T>
T* Control(QWidget* w, int id) {
    T* c = qobject_cast<T*>(FindId(w, id));
    EXPECT_NE(c, nullptr) << id;
    return c;
}

// Clicks near the left edge, where a check box has its box.
void Click(QWidget* w, int id) {
    QAbstractButton* b = Control<QAbstractButton>(w, id);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Before each test, three tips are written to JVW.TIP in the data folder and the tips are
// reloaded. The feature browser's remembered filter and choice are cleared, and a fresh three-row
// feature list is written, so no test sees another's state.
class ShellDialogs : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        ASSERT_TRUE(UIGlyphs::init());
        NV->TipFileName = "JVW.TPB";
        ResetTipsOfTheDay();
        FBrowserInitted = false;
        FBrowserChoice = -1;
        FBrowserFilterSTring.clear();
        fs::create_directories(DataPathSlash());
        // The second tip is marked with '~'. The tests expect the mark never to reach the label,
        // and expect this tip to appear once the version box is checked.
        std::ofstream(DataPathSlash() + "JVW.TIP")
            << "You can type chords with Roman numerals: I, IV, V7.\n"
               "~Press F1 on any dialog to read about it.\n"
               "Right-click a bar to give it a part marker.\n";
        UpdateTips();
        // Cleared so that a test sees only the notices its own dialog raises.
        HeadlessNotices().shown.clear();
        WriteFeatures();
    }
    void TearDown() override {
        FBrowserInitted = false;
        gFeatures.clear();
        ResetTipsOfTheDay();
        StartUpTest::TearDown();
    }
    // Writes the list as tab-separated rows running from '#' to '$'. The binary stream keeps each
    // "\r\n" exactly as written. The Mixer row carries menu id 5300 and the message "The mixer
    // opens now.", which the browser test expects back; the zoom row has zeros there.
    static void WriteFeatures() {
        const std::string folder = FeatureBrowserPathSlash();
        fs::create_directories(folder);
        std::ofstream out(folder + "Vantorel_FB.txt", std::ios::binary);
        const char* rows[] = {
            "#\t1\t1\tTranspose the song\tEdit | Transpose\tCtrl+T\tTranspose button\t\t"
            "Moves every chord up or down by semitones.\t\t\t\t\t\t1\t5210\t0\t\t\t\t\t"
            "key change\t$",
            "#\t2\t1\tMixer\tWindows | Mixer\tF5\t\tDouble-click a track name\tThe mixer "
            "sets volume, pan, reverb and chorus of every track.\t\t\t\t"
            "www.example.org/mixer.pdf\t\t1\t5300\t0\tThe mixer opens now.\t\t\t\t\t$",
            "#\t3\t1\tChord sheet zoom\tView | Zoom\tCtrl+Plus\t\t\tShows more or fewer bars "
            "at once.\t\t\t\t\t\t0\t0\t0\t\t\t\t\t\t$",
        };
        for (const char* r : rows)
            out << r << "\r\n";
    }
};

// Control ids: 101 is the tip text, 102 moves to another tip, 103 and 104 are check boxes and 1 is
// OK. OK keeps the toggled box 103, so ShowTipsAtStartup turns from false to true and the dialog
// answers true.
TEST_F(ShellDialogs, TipsDialogStoresThePreferencesOnOK) {
    JVWI->ShowTipsAtStartup = false;
    JVWI->OnlyShowVersion7Tips = false;
    QString first, second, versionCaption;
    ModalScript script({[&](QWidget* w) {
        first = Control<QLabel>(w, 101)->text();
        versionCaption = Control<QCheckBox>(w, 104)->text();
        Click(w, 102);
        second = Control<QLabel>(w, 101)->text();
        Click(w, 103);
        Click(w, 1);
    }});
    EXPECT_TRUE(ShowTipDialog(nullptr));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.startsWith('~'));
    EXPECT_TRUE(versionCaption.startsWith("&Only Show Tips for Version "));
    EXPECT_TRUE(JVWI->ShowTipsAtStartup);
}

// Box 104 is written at once, so it survives Cancel (id 2). The toggled box 103 is dropped, so
// ShowTipsAtStartup stays true. With 104 checked, the label shows the '~' tip without its mark.
TEST_F(ShellDialogs, TipsDialogVersionBoxIsStoredAtOnceAndCancelKeepsIt) {
    JVWI->ShowTipsAtStartup = true;
    JVWI->OnlyShowVersion7Tips = false;
    QString shown;
    ModalScript script({[&](QWidget* w) {
        Click(w, 104);
        shown = Control<QLabel>(w, 101)->text();
        Click(w, 103);
        Click(w, 2);
    }});
    EXPECT_FALSE(ShowTipDialog(nullptr));
    EXPECT_TRUE(JVWI->OnlyShowVersion7Tips);
    EXPECT_TRUE(JVWI->ShowTipsAtStartup);  // Cancel drops the other box
    EXPECT_EQ(shown, "Press F1 on any dialog to read about it.");
}

// Box 300 must match AddOnsFound(true, true) and box 302 must match AddOnsFound(true, false). OK
// answers true and Escape answers false.
TEST_F(ShellDialogs, AddOnDialogShowsWhatIsInstalled) {
    QString found, missing;
    ModalScript script({[&](QWidget* w) {
        found = Control<QPlainTextEdit>(w, 300)->toPlainText();
        missing = Control<QPlainTextEdit>(w, 302)->toPlainText();
        Click(w, 1);
    }});
    EXPECT_TRUE(RunAddOnDialog(nullptr));
    EXPECT_EQ(found.toStdString(), AddOnsFound(true, true));
    EXPECT_EQ(missing.toStdString(), AddOnsFound(true, false));
    ModalScript cancelled({[](QWidget* w) { PressKey(w, Qt::Key_Escape); }});
    EXPECT_FALSE(RunAddOnDialog(nullptr));
}

// Typing "mix" leaves only the Mixer row and blanks the count label 3422. Do It returns the
// Mixer's index, 1, takes menu id 5300 from its row and keeps the filter. The row's message is
// shown only after the browser has closed.
TEST_F(ShellDialogs, FeatureBrowserFiltersAndReturnsTheChosenFeature) {
    int listedAfterFilter = -1;
    QString count;
    ModalScript script({[&](QWidget* w) {
        TypeInto(w, "mix");
        listedAfterFilter = Control<QListWidget>(w, 200)->count();
        count = Control<QLabel>(w, 3422)->text();
        ClickButton(w, "&Do It");
    }});
    EXPECT_EQ(RunFBrowserDialog(nullptr), 1);
    EXPECT_EQ(listedAfterFilter, 1);
    EXPECT_EQ(count, "");
    EXPECT_EQ(DoItMenuID(), 5300);
    EXPECT_EQ(FBrowserFilterSTring, "mix");
    // Its message before running is shown once the browser closed.
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_EQ(HeadlessNotices().shown.back().text, "The mixer opens now.");

    // The filter survives; Clear, then Down moves to the next feature.
    ModalScript again({[&](QWidget* w) {
        // Clear restores all three rows and the count. Down moves the selection from index 1 to 2.
        // Escape still leaves FBrowserChoice at 2, while the dialog answers -1.
        ClickButton(w, "Clear");
        count = Control<QLabel>(w, 3422)->text();
        PressKey(w, Qt::Key_Down);
        PressKey(w, Qt::Key_Escape);
    }});
    EXPECT_EQ(RunFBrowserDialog(nullptr), -1);
    EXPECT_EQ(count, "3 items in list");
    EXPECT_EQ(FBrowserChoice, 2);
}

TEST_F(ShellDialogs, FeatureBrowserWithoutAListSaysSoAndOpensEmpty) {
    // With the list file removed, the browser still opens, empty. It opens after a notice that
    // starts with "The feature list was not found: ".
    fs::remove(FeatureBrowserPathSlash() + "Vantorel_FB.txt");
    ModalScript script({[](QWidget* w) {
        EXPECT_EQ(Control<QListWidget>(w, 200)->count(), 0);
        PressKey(w, Qt::Key_Escape);
    }});
    EXPECT_EQ(RunFBrowserDialog(nullptr), -1);
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_TRUE(
        HeadlessNotices().shown.front().text.starts_with("The feature list was not found: "));
}

TEST_F(ShellDialogs, HelpVideoButtonsPickTheGlyphByWidth) {
    QWidget owner;
    struct Case {
        int width;
        int glyph;
    };
    // Width 24 gets the 15-pixel glyph and width 25 gets the 19-pixel glyph. This holds both for
    // the dedicated button and for a plain button passed to SetHelpVideoButton.
    for (const Case c : {Case{24, 15}, Case{25, 19}}) {
        TVTHelpVideoButton button(&owner, 0, 0, c.width, 25, 90, "abc");
        EXPECT_EQ(button.iconSize(), QSize(c.glyph, c.glyph)) << c.width;
        EXPECT_FALSE(button.toolTip().isEmpty());
        QPushButton plain(&owner);
        plain.resize(c.width, 25);
        SetHelpVideoButton(&plain);
        EXPECT_EQ(plain.iconSize(), QSize(c.glyph, c.glyph)) << c.width;
    }
    // The address appends the video id, autoplay=1, the start value 90 and os=Win to
    // HelpVideoPageBase.
    const std::string address = HelpVideoPageAddress("abc", 90);
    EXPECT_EQ(address, HelpVideoPageBase + "?vidid=abc&autoplay=1&start=90&os=Win");
}

// Saves the next modal window under `name`, then closes it with Escape.
ModalScript::Step Shoot(const std::string& name) {
    return [name](QWidget* w) {
        // Processes pending events so the dialog is laid out and painted before the grab. Escape
        // then closes it, so the Run call returns.
        QApplication::processEvents();
        SaveScreenshot(w, name);
        PressKey(w, Qt::Key_Escape);
    };
}

// Uses the same setup as ShellDialogs under its own fixture name.
class ScreenshotShellDialogs : public ShellDialogs {};

TEST_F(ScreenshotShellDialogs, TipsAddOnsAndFeatureBrowser) {
    {
        ModalScript script({Shoot("tip_of_the_day")});
        RunTipDialog(nullptr);
    }
    {
        ModalScript script({Shoot("add_ons_found")});
        RunAddOnDialog(nullptr);
    }
    {
        // Sets the remembered choice to index 1 before the browser opens.
        FBrowserChoice = 1;
        ModalScript script({Shoot("feature_browser")});
        RunFBrowserDialog(nullptr);
    }
}

}  // namespace
