// The about box and the texts it shows, and the search for the newest manual.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>
#include <string>
#include <vector>

#include "core/machine_state.h"
#include "core/version_strings.h"
#include "support/startup_fixture.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/about_texts.h"
#include "ui/shell/manuals.h"
#include "ui_test_support.h"

namespace {

using AboutBox = StartUpTest;

// Each case gives the number of candidate names and the first few in order, newest first. For
// 2020.0 the list starts 2020, 2019.5, 2019; the upgrade cases use the Upgrade names; and version
// 1.0 yields no names at all.
TEST_F(AboutBox, NewestManualFirst) {
    const struct {
        bool upgrade;
        uint32_t major, minor;
        std::vector<std::string> first;
        size_t count;
    } cases[] = {
        {false,
         2020,
         0,
         {"Jamvera 2020 Manual.pdf", "Jamvera 2019.5 Manual.pdf", "Jamvera 2019 Manual.pdf"},
         21},
        {false, 2019, 5, {"Jamvera 2019.5 Manual.pdf", "Jamvera 2019 Manual.pdf"}, 20},
        {true,
         2019,
         0,
         {"Jamvera 2019 Upgrade Manual.pdf", "Jamvera 2018.5 Upgrade Manual.pdf"},
         19},
        {true,
         2013,
         0,
         {"Jamvera 2013 Upgrade Manual.pdf", "Jamvera 2012.5 Upgrade Manual.pdf"},
         8},
        {false, 2012, 0, {"Jamvera 2012 Manual.pdf", "Jamvera 2011_5 Manual.pdf"}, 6},
        {false, 1, 0, {}, 0},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> names = ManualCandidates(c.upgrade, c.major, c.minor);
        EXPECT_EQ(names.size(), c.count) << c.major << "." << c.minor;
        // Bounded by both sizes so a short result is never indexed past its end; a size mismatch
        // is already reported above.
        for (size_t i = 0; i < c.first.size() && i < names.size(); ++i)
            EXPECT_EQ(names[i], c.first[i]) << c.major << "." << c.minor;
        // Every non-empty list ends at the 2008 manual of its kind, so the check is skipped only
        // for the empty case.
        if (c.count > 0) {
            EXPECT_EQ(names.back(),
                      c.upgrade ? "Jamvera 2008 Upgrade Manual.pdf" : "Jamvera 2008 Manual.pdf");
        }
    }
    // The fresh home folder holds no manual, so opening one fails.
    EXPECT_FALSE(RunManual(false)) << "no manual is installed";
}

TEST_F(AboutBox, VersionTexts) {
    // The version globals are set by hand. A minor of 0 is left out of the texts, as "2020 (734)"
    // shows, and a minor of 5 later adds ".5".
    VERMAJ = 2020;
    VERMIN = 0;
    VERREL = 3;
    VERBLD = 734;
    INITIALIZED_VERSION = true;
    EXPECT_EQ(VersionString(false), "2020 (734)");
    EXPECT_EQ(VersionString(true), "2020 (734), Release 3");
    EXPECT_EQ(ShortVersionString(false), "2020.734");
    EXPECT_EQ(JMVRVersionString(), "Version 2020 (734)");
    // An empty ShowReleaseNumber.txt in the test's home folder is enough to make the long version
    // text add the release.
    std::ofstream(Path("ShowReleaseNumber.txt")) << "";
    EXPECT_EQ(JMVRVersionString(), "Version 2020 (734), Release 3");
    VERMIN = 5;
    EXPECT_EQ(VersionString(false), "2020.5 (734)");
    EXPECT_EQ(ShortVersionString(true), "2020.5.734.3");
    // Puts the build's own version back, so later tests do not see 2020.
    ResetVersionForTests();
    EXPECT_EQ(majorVersion(), static_cast<uint32_t>(JamveraVersion().major));
}

TEST_F(AboutBox, TeamNamesAreNeverSplit) {
    // Eight pixels a character: room for 20 characters a line.
    const TextMeasure measure = [](std::u16string_view t) {
        return static_cast<int>(t.size()) * 8;
    };
    // At eight pixels a character, 160 pixels hold 20 characters. "Ann Lee" and "Bob de la Cruz"
    // already make 21 together, so the list must wrap while keeping each name whole.
    const std::string text =
        AboutTeamText({"Ann Lee", "Bob de la Cruz", "Chris Morgan Smith"}, measure, 160);
    const std::string heading = "The Jamvera team:\r\n";
    ASSERT_EQ(text.substr(0, heading.size()), heading);
    std::string names = text.substr(heading.size());
    for (const char* name : {"Ann Lee", "Bob de la Cruz", "Chris Morgan Smith"})
        EXPECT_NE(names.find(name), std::string::npos) << name << " in " << names;
    EXPECT_NE(names.find("\r\n"), std::string::npos) << "the list is wrapped";
}

TEST_F(AboutBox, StretchLibraryLineNamesItsVersion) {
    // Only the Rubber Band entry gets the version text in brackets. Every entry ends with CR LF,
    // and an empty list gives an empty text whatever the version.
    EXPECT_EQ(AboutLicenceText({"Qt", "Rubber Band, https://breakfastquay.com/rubberband/"},
                               "Rubber Band 3.1"),
              "Qt\r\nRubber Band, https://breakfastquay.com/rubberband/ (versions Rubber Band "
              "3.1)\r\n");
    EXPECT_EQ(AboutLicenceText({}, "x"), "");
}

TEST_F(AboutBox, LayoutFollowsTheLogo) {
    TJVAboutDlg* dialog = Txplatform::construct<TJVAboutDlg>();
    ASSERT_NE(dialog, nullptr);
    const QRect logo = dialog->imgLogo->geometry();
    const QRect version = dialog->mmoVersion->geometry();
    // QRect's right() is its last pixel, so right() + 1 + 2 leaves a two-pixel gap after the logo.
    // Likewise, width() - 3 keeps two pixels free at the form's right edge.
    EXPECT_EQ(logo.topLeft(), QPoint(2, 2));
    EXPECT_EQ(version.top(), 2);
    EXPECT_EQ(version.left(), logo.right() + 1 + 2);
    EXPECT_EQ(version.right(), dialog->Form->width() - 3);
    EXPECT_EQ(dialog->mmoTeamVT->height(), 270);
    EXPECT_EQ(dialog->btnWebsite->width(), version.width());
    EXPECT_EQ(dialog->btnClose->geometry().bottom(), dialog->Form->height() - 3);
    // A fresh start-up reports version 0.1, build 0, in the second line.
    EXPECT_EQ(dialog->mmoVersion->toPlainText().section('\n', 0, 1).toStdString(),
              "Jamvera\u00AE for Linux\nVersion 0.1 (0)");
    EXPECT_TRUE(dialog->mmoVersion->toPlainText().contains("64-bit"));
    delete dialog;
}

using ScreenshotAbout = StartUpTest;

TEST_F(ScreenshotAbout, AboutBox) {
    // The step given to ModalScript gets the dialog's widget. It saves the picture and presses
    // Escape, which ends the modal run so that runDialog returns.
    ModalScript script({[](QWidget* w) {
        QApplication::processEvents();
        SaveScreenshot(w, "about_box");
        PressKey(w, Qt::Key_Escape);
    }});
    TJVAboutDlg::runDialog();
    EXPECT_TRUE(script.finished());
}

}  // namespace
