// The language dialog lists the installed languages, and a choice switches
// the string tables, tells the user and is read at the next start.
#include "ui/shell/language_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/folder_locations.h"
#include "core/language_table.h"
#include "core/machine_state.h"
#include "core/string_lookup.h"
#include "support/startup_fixture.h"
#include "ui/control_access_widget.h"
#include "ui/shell/language_choice.h"
#include "ui_test_support.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

namespace fs = std::filesystem;

// Fixture on the real start-up that gives each test its own data folder, filled from the build's
// data, and points the program's strings at it, so only the languages a test installs are present.
class LanguageDialog : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        data_ = home_ + "/data/";
        // Install copies language modules into libx64, and copy_file does not create parent
        // folders, so the folder must exist first.
        fs::create_directories(data_ + "libx64");
        // The made data, so that the program's own texts are there.
        for (const auto& entry : fs::directory_iterator(JV_BUILD_DATA_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), data_ + entry.path().filename().string());
        // Set before the strings are reloaded so that LoadProgramStrings reads this folder rather
        // than the build data folder.
        setenv("JAMVERA_DATA_DIR", data_.c_str(), 1);
        ResetProgramStrings();
        LoadProgramStrings();
        // Cleared so that each test's count of shown notices starts at zero.
        HeadlessNotices().reset();
    }
    void TearDown() override {
        // Restores English and the build data folder, then reloads strings and language, so later
        // tests do not see a language a test chose.
        XLanguage = 0;
        setenv("JAMVERA_DATA_DIR", JV_BUILD_DATA_DIR, 1);
        ResetProgramStrings();
        LoadProgramStrings();
        ResetProgramLanguage();
        StartUpTest::TearDown();
    }
    // A language's module (a copy of the program's own table) and tables.
    void Install(char letter) {
        // The letter is the language's file suffix: 'G' gives libx64/jvbwG.res, jvstringswG.res
        // and jvstringsxG.res.
        const std::string l(1, letter);
        fs::copy_file(data_ + "mystring.res", data_ + "libx64/jvbw" + l + ".res");
        // Both string tables are created empty.
        std::ofstream(data_ + "jvstringsw" + l + ".res") << "";
        std::ofstream(data_ + "jvstringsx" + l + ".res") << "";
    }
    std::string data_;
};

// Languages are listed by number: English 0 is always there, 'G' shows as 7 and 'X' as 24. Number
// 24 has no native name, so its entry ends in "(unknown language)". The chooser's text differs
// from the dialog's: English is only in parentheses, and German has single spaces.
TEST_F(LanguageDialog, ListsInstalledLanguagesWithTheirNativeNames) {
    Install('G');
    Install('X');  // number 24, beyond the table
    const std::vector<uint8_t> expected{0, 7, 24};
    EXPECT_EQ(LanguageDialogChoices(), expected);
    EXPECT_EQ(LanguageDialogEntryText(0), "USA English");
    EXPECT_EQ(LanguageDialogEntryText(7), "Deutsch    (German)");
    // Only the last 18 characters are compared, the length of "(unknown language)".
    EXPECT_EQ(LanguageDialogEntryText(24).substr(LanguageDialogEntryText(24).size() - 18),
              "(unknown language)");
    EXPECT_EQ(LanguageChooserEntryText(0), " (USA English)");
    EXPECT_EQ(LanguageChooserEntryText(7), "Deutsch (German)");
}

// With English current and 'X' installed the list has two rows, and Down then OK picks 24.
TEST_F(LanguageDialog, ChoosingWritesTheChoiceForTheNextStart) {
    Install('X');
    XLanguage = 0;
    TLANGUAGEDIALOG dialog;
    // The list is found by its control id, 101.
    auto* list = static_cast<QListWidget*>(FindId(&dialog, 101));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0) << "the current language is selected";
    // Each step of the script is handed the dialog window while ShowModal waits; finished()
    // afterwards tells whether every step ran.
    ModalScript script({[](QWidget* w) {
        auto* l = static_cast<QListWidget*>(FindId(w, 101));
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Down);
        ClickButton(w, "OK");
    }});
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(XLanguage, 24);
    EXPECT_TRUE(gLanguageHasBeenChanged);
    // The choice is saved by the language's name, not its number; for 24 that is "unknown
    // language".
    std::ifstream in(languageIni(), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, "Language=unknown language");
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text,
              "New Language will take effect the next time you run the program.\n"
              "Reboot the program for new language");
    // The next start reads it: an unknown name selects language 2, whose
    // files are not installed, so the program stays English.
    ResetProgramLanguage();
    EXPECT_EQ(programLanguageNumber(), 0);
}

// Choosing the current language closes with OK but writes no file and shows no notice; a second
// dialog closed with Cancel returns mrCancel.
TEST_F(LanguageDialog, SameLanguageClosesWithOkAndWritesNothing) {
    TLANGUAGEDIALOG dialog;
    ModalScript script({[](QWidget* w) { ClickButton(w, "OK"); }});
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(fs::exists(languageIni()));
    EXPECT_TRUE(HeadlessNotices().shown.empty());
    TLANGUAGEDIALOG again;
    ModalScript cancel({[](QWidget* w) { ClickButton(w, "Cancel"); }});
    EXPECT_EQ(again.ShowModal(), mrCancel);
}

// With 7 and 6, the translated line sits between the two English lines; when the second argument
// is 0, no "\nReboot" part is added.
TEST_F(LanguageDialog, MessageBetweenTwoTranslationsAddsTheEnglishLine) {
    EXPECT_EQ(LanguageChangedMessage("Neu starten", 7, 6),
              "New Language will take effect the next time you run the program.\n"
              "Neu starten\nReboot the program for new language");
    EXPECT_EQ(LanguageChangedMessage("x", 0, 6).find("\nReboot"), std::string::npos);
}

// The caption names the language only when it is not English; 7 adds "Deutsch".
TEST_F(LanguageDialog, MenuCaptionNamesTheLanguage) {
    EXPECT_EQ(LanguageMenuCaption(), "Lan&guage Selection...");
    XLanguage = 7;
    EXPECT_EQ(LanguageMenuCaption(), "Lan&guage Selection  Deutsch   (Language)...");
}

// A folder where the file belongs makes the save fail; ChangeProgramLanguage still returns true
// and shows a second notice saying the choice could not be saved.
TEST_F(LanguageDialog, UnwritableChoiceIsReported) {
    Install('G');
    fs::create_directories(languageIni());  // a folder where the file belongs
    EXPECT_TRUE(ChangeProgramLanguage(7));
    ASSERT_EQ(HeadlessNotices().shown.size(), 2u);
    EXPECT_NE(HeadlessNotices().shown[1].text.find("could not be saved"), std::string::npos);
}

// TJVlangdlg builds its controls in code and lays them out by arithmetic. runDialog returns 8 when
// OK is pressed on the current language and writes nothing; after a change it returns mrOk and
// saves the name.
TEST_F(LanguageDialog, CodeBuiltChooserWritesOnlyAChange) {
    Install('G');
    // Reloaded so the installed German is seen by the chooser.
    ResetProgramLanguage();
    {
        TJVlangdlg dialog;
        ASSERT_EQ(dialog.languages, (std::vector<uint8_t>{0, 7}));
        const int cw = dialog.Form->width();
        const int ch = dialog.Form->height();
        // 4-pixel margins round the list and a 30-pixel strip below it for the buttons; for a
        // 300-pixel-wide form the OK button is (300-16)/3 = 94 wide.
        EXPECT_EQ(dialog.lbLanguages->geometry(), QRect(4, 4, cw - 8, ch - 34));
        EXPECT_EQ(dialog.btnHelp->geometry().right(), cw - 5);
        EXPECT_EQ(dialog.btnHelp->y(), ch - 26);
        EXPECT_EQ(dialog.btnCancel->geometry().right(), dialog.btnHelp->x() - 5);
        EXPECT_EQ(dialog.btnOK->width(), (cw - 16) / 3);
    }
    ModalScript unchanged({[](QWidget* w) { ClickButton(w, "OK"); }});
    EXPECT_EQ(TJVlangdlg::runDialog(), 8);
    EXPECT_FALSE(fs::exists(languageIni()));

    // Two steps: the chooser itself, then the box that confirms the change.
    ModalScript changed({[](QWidget* w) {
                             auto* list = w->findChild<QListWidget*>();
                             list->setCurrentRow(1);
                             ClickButton(w, "OK");
                         },
                         [](QWidget* w) { ClickButton(w, "OK"); }});
    EXPECT_EQ(TJVlangdlg::runDialog(), mrOk);
    EXPECT_TRUE(changed.finished()) << "the change is confirmed in a box";
    std::ifstream in(languageIni(), std::ios::binary);
    // German is saved by its English name.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "Language=German");
}

using ScreenshotLanguage = LanguageDialog;

// Screenshots of both dialogs with French and German installed, each closed with Escape; only that
// the scripts ran is checked.
TEST_F(ScreenshotLanguage, ChoiceDialog) {
    Install('F');
    Install('G');
    TLANGUAGEDIALOG dialog;
    ModalScript script({[](QWidget* w) {
        QApplication::processEvents();
        SaveScreenshot(w, "language_dialog");
        PressKey(w, Qt::Key_Escape);
    }});
    dialog.ShowModal();
    EXPECT_TRUE(script.finished());
    ModalScript chooser({[](QWidget* w) {
        QApplication::processEvents();
        SaveScreenshot(w, "language_chooser");
        PressKey(w, Qt::Key_Escape);
    }});
    TJVlangdlg::runDialog();
    EXPECT_TRUE(chooser.finished());
}

}  // namespace
