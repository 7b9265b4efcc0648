// Returning to the factory settings through the dialog, on the real start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/files/folder_locations.h"
#include "core/preferences_file.h"
#include "platform/user_notices.h"
#include "song/second_string_table.h"
#include "support/startup_fixture.h"
#include "ui/shell/factory_settings.h"
#include "ui/shell/factory_settings_dialog.h"
#include "ui_test_support.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Non-default drivers, toolbar slot, custom folders and a plugin list file are set, so each reset
// test can see which of them survive.
class FactorySettingsTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        TJVWI& p = *JVWI;
        p.gMidiOutName[0] = 'X';
        p.gMidiOutName[1] = 0;
        p.gSynthName[0] = 'S';
        p.gSynthName[1] = 0;
        p.customToolBarIdx[3] = 77;
        p.UserWantsCustomDirectoryForLiveLayers = true;
        p.UserCustomDirectoryForLiveLayers = "/music/layers";
        p.UserWantsCustomDirectoryForDrums = true;
        p.UserCustomDirectoryForDrums = "/music/kits";
        std::ofstream(pluginPrefsPathVST(true)) << "[plugins]";
    }
    // Runs the dialog: ticks or clears the check box, then presses a button.
    int32_t RunDialog(bool preserveFolders, const QString& button) {
        // The scripted step acts on the dialog widget it is given. finished() confirms afterwards
        // that the step ran.
        ModalScript script({[&](QWidget* w) {
            auto* dialog = static_cast<TFactorySettingsDialog*>(w);
            dialog->CheckBox1->setChecked(preserveFolders);
            ClickButton(w, button);
        }});
        const int32_t result = RunFactorySettingsDialog(nullptr);
        EXPECT_TRUE(script.finished());
        return result;
    }
};

}  // namespace

// The labels from string entries 13029 and 13030 answer 1 and 2, and Cancel answers 0.
// FactoryAlsoWipeLLLKLocations ends as the opposite of the check box: ticked stores false, cleared
// stores true.
TEST_F(FactorySettingsTest, TheDialogAnswersTheChosenButton) {
    EXPECT_EQ(RunDialog(true, QString::fromStdString(srx(13029))), 1);
    EXPECT_FALSE(JVWI->FactoryAlsoWipeLLLKLocations);
    EXPECT_EQ(RunDialog(false, QString::fromStdString(srx(13030))), 2);
    EXPECT_TRUE(JVWI->FactoryAlsoWipeLLLKLocations);
    JVWI->FactoryAlsoWipeLLLKLocations = false;
    EXPECT_EQ(RunDialog(false, "Cancel"), 0);
    EXPECT_FALSE(JVWI->FactoryAlsoWipeLLLKLocations);  // a cancel stores nothing
}

// Choice 1 keeps the drivers, the toolbar slot, the custom folders and the plugin list. It writes
// a backup file, and the last notice names its path.
TEST_F(FactorySettingsTest, MostKeepsDriversToolBarAndPreservedFoldersAndSavesABackup) {
    JVWI->FactoryAlsoWipeLLLKLocations = false;
    GoFactorySettingsChoice(1, false);
    EXPECT_EQ(JVWI->gMidiOutName[0], 'X');
    EXPECT_EQ(JVWI->gSynthName[0], 'S');
    EXPECT_EQ(JVWI->customToolBarIdx[3], 77);
    EXPECT_EQ(JVWI->UserCustomDirectoryForLiveLayers.str(), "/music/layers");
    EXPECT_EQ(JVWI->UserCustomDirectoryForDrums.str(), "/music/kits");
    EXPECT_TRUE(std::filesystem::exists(pluginPrefsPathVST(true)));
    ASSERT_FALSE(gFactoryBackupName.empty());
    EXPECT_TRUE(std::filesystem::exists(gFactoryBackupName));
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_NE(HeadlessNotices().shown.back().text.find(gFactoryBackupName), std::string::npos);
}

// Choice 2 clears the drivers, toolbar, folder choices and plugin list file, but keeps the wipe
// flag set before the call.
TEST_F(FactorySettingsTest, AllResetsDriversFoldersAndPluginLists) {
    JVWI->FactoryAlsoWipeLLLKLocations = true;
    GoFactorySettingsChoice(2, false);
    EXPECT_EQ(JVWI->gMidiOutName[0], 0);
    EXPECT_EQ(JVWI->customToolBarIdx[3], 0);
    EXPECT_FALSE(JVWI->UserWantsCustomDirectoryForLiveLayers);
    EXPECT_TRUE(JVWI->UserCustomDirectoryForDrums.empty());
    EXPECT_TRUE(JVWI->FactoryAlsoWipeLLLKLocations);  // the choice survives the reset
    EXPECT_FALSE(std::filesystem::exists(pluginPrefsPathVST(true)));
}

// The no-driver notice must begin with the count line. WelcomeToJamvera adds no notice while
// THACtive is set and one notice after it is cleared.
TEST_F(FactorySettingsTest, DriverNoticesNameTheDriverCount) {
    HeadlessNotices().reset();
    WelcomeToJamveraNoDriversFound();
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(
        HeadlessNotices().shown[0].text.rfind("The # of available MIDI output drivers is 0.\r", 0),
        0u);
    THACtive = true;
    WelcomeToJamvera();
    THACtive = false;
    EXPECT_EQ(HeadlessNotices().shown.size(), 1u);
    WelcomeToJamvera();
    EXPECT_EQ(HeadlessNotices().shown.size(), 2u);
}
