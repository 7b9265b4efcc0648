/*
 * Checks the core's shared operations against fixed expected results: integer arithmetic and
 * number text, the Escape-key latch, language and style tests, shortened names and menu captions,
 * and starting sound-card and desktop tools. The sound-card fixture builds a scratch system folder
 * that holds sbwin.ini and small executable shell scripts. The desktop fixture then narrows PATH
 * to a folder of recording scripts and reads their runs back from ran.txt. Headless dialog and
 * notice objects supply the user's answers and collect the texts shown, and the fixtures clear or
 * reset them so no answer carries into a later test. The last test runs the event loop to see
 * which hook messages reach a recording main window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/machine_state.h"
#include "core/shared_operations.h"
#include "core/sound_tools.h"
#include "core/string_lookup.h"
#include "platform/file_dialogs.h"
#include "platform/ui_state.h"
#include "platform/user_notices.h"
#include "support/main_window_test_support.h"
#include "support/records_fixture.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

// Worked cases: division by zero gives 0, and -7/2 truncates toward zero to -3. Percent(250, 40)
// is 250*40/100 = 100, and -10250/100 = -102.5 comes out as -102. WordPercent reads -1 as 16-bit
// 65535, so 65535*100/100 = 65535. 65536*65536 is 2^32, which leaves 0 in 32 bits. RealToStr gives
// two decimals unless the value is whole.
TEST(SharedOperations, IntegerArithmetic) {
    EXPECT_EQ(LongDiv(7, 0), 0);
    EXPECT_EQ(LongDiv(-7, 2), -3);
    EXPECT_EQ(LongDiv(INT32_MIN, -1), INT32_MIN);  // no trap
    EXPECT_EQ(Percent(250, 40), 100);
    EXPECT_EQ(Percent(-250, 41), -102);
    EXPECT_EQ(WordPercent(250, 40), 100);
    EXPECT_EQ(WordPercent(5, 50), 2);        // 2.5 goes to the even neighbour
    EXPECT_EQ(WordPercent(7, 50), 4);        // 3.5 too
    EXPECT_EQ(WordPercent(-1, 100), 65535);  // taken as 16-bit unsigned
    EXPECT_TRUE(NumINRange(5, 5, 6));
    EXPECT_FALSE(NumINRange(7, 5, 6));
    EXPECT_EQ(LongMul(65536, 65536), 0);  // a 32-bit product
    EXPECT_EQ(LongIntToStrC(-1234567), "-1,234,567");
    EXPECT_EQ(IntToStrC(999), "999");
    EXPECT_EQ(RealToStr(2.5), "2.50");
    EXPECT_EQ(RealToStr(3), "3");
}

// EskapeDown reads the key and also sets the EskapeWasPressed latch. EskapeReset returns the
// latch, true here, and clears it. The key is released at the end so later tests start with it up.
TEST(SharedOperations, EscapeKeyPoll) {
    HeadlessUi().keys[VK_ESCAPE] = false;
    EXPECT_FALSE(EskapeDown());
    EXPECT_FALSE(EskapeWasPressed);
    HeadlessUi().keys[VK_ESCAPE] = true;
    EXPECT_TRUE(EskapeDown());
    EXPECT_TRUE(EskapeWasPressed);
    EXPECT_TRUE(EskapeReset());
    EXPECT_FALSE(EskapeWasPressed);
    HeadlessUi().keys[VK_ESCAPE] = false;
}

// The comma expression sets XLanguage before each Asian() call, so every loop pass tests a
// different language number.
TEST(SharedOperations, LanguageTests) {
    for (int language : {11, 18, 10})
        EXPECT_TRUE((XLanguage = language, Asian())) << language;
    for (int language : {0, 1, 20})
        EXPECT_FALSE((XLanguage = language, Asian())) << language;
    XLanguage = 11;
    EXPECT_TRUE(Korean());
    XLanguage = 0;
    EXPECT_FALSE(Korean());
}

// Walks every style number from -1 through 30: StyleIsStraight must be true exactly for the listed
// numbers, and StyleIsBuiltIn must be false for all of them.
TEST(SharedOperations, EvenEighthStyles) {
    const std::vector<int> straight = {3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16, 18, 19, 21, 24};
    for (int style = -1; style <= 30; ++style) {
        const bool expected = std::find(straight.begin(), straight.end(), style) != straight.end();
        EXPECT_EQ(StyleIsStraight(style), expected) << style;
        EXPECT_FALSE(StyleIsBuiltIn(style));
    }
}

// A 23-character name comes back unchanged, but a 24-character one becomes ".." plus its last 23
// characters, 25 in all. SettingCaption cuts the caption at the marker character, drops the spaces
// before it, and appends the suffix. Applying the same suffix twice therefore changes nothing.
TEST(SoundTools, ShortenedNamesAndCaptions) {
    EXPECT_EQ(ShortenFileName("short.sgu", 25), "short.sgu");
    const std::string forty = "/home/someone/Songs/Ballads/my_song.SGU";
    EXPECT_EQ(ShortenFileName(forty, 25), ".." + forty.substr(forty.size() - 23));
    EXPECT_EQ(ShortenFileName(std::string(24, 'a'), 25), ".." + std::string(23, 'a'));
    EXPECT_EQ(ShortenFileName(std::string(23, 'a'), 25), std::string(23, 'a'));

    const std::string once = SettingCaption("&Force loaded songs to # choruses...", '=', " = 3");
    EXPECT_EQ(once, "&Force loaded songs to # choruses... = 3");
    EXPECT_EQ(SettingCaption(once, '=', " = 3"), once);
    EXPECT_EQ(SettingCaption(once, '=', " = 4"), "&Force loaded songs to # choruses... = 4");
    EXPECT_EQ(SettingCaption("Set Soloist &TYPE...[", '[', "  [Soloist Maker]"),
              "Set Soloist &TYPE...  [Soloist Maker]");
}

// Points WindowsPath at a fresh system folder under the test home, with the trailing slash the
// code joins file names onto, and empties the queued dialog answers and recorded requests.
class SoundCardControl : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        system = home_ + "/system";
        fs::create_directories(system);
        NewVar2->WindowsPath = system + "/";
        HeadlessDialogs().answers.clear();
        HeadlessDialogs().requests.clear();
    }
    // Puts the notice answer back to "no" so a "yes" given in one test does not answer a later
    // test's question.
    void TearDown() override {
        HeadlessNotices().answer = false;
        RecordsTest::TearDown();
    }
    // Replaces the whole sbwin.ini each call, so each Ini call describes the full file.
    void Ini(const std::string& text) { std::ofstream(system + "/sbwin.ini") << text; }
    // Creates a shell script with owner read, write and execute rights, so the code under test
    // sees an existing program at the returned path.
    std::string Program(const std::string& name) {
        const std::string path = home_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    std::string system;
};

// With no ini file the name is empty. In the second file the section name is matched without
// regard to case, LF line ends are accepted, a Mixer entry under another section is ignored, and a
// quoted program with arguments comes back exactly as written.
TEST_F(SoundCardControl, ControlNamesComeFromTheIniFile) {
    EXPECT_EQ(GetAWEControlName(0), "");
    const std::string mixer = Program("mixer");
    Ini("[General]\r\nMixer=" + mixer + "\r\nAWE Control=" + home_ + "/missing\r\n");
    EXPECT_EQ(GetAWEControlName(0), mixer);  // the named one does not exist
    EXPECT_EQ(GetAWEControlName(1), mixer);
    const std::string awe = Program("awe tool");
    Ini("[Other]\nMixer=" + mixer + "\n[general]\nAWE Control=\"" + awe + "\" -x\n");
    EXPECT_EQ(GetAWEControlName(0), "\"" + awe + "\" -x");
    EXPECT_EQ(GetAWEControlName(1), "\"" + awe + "\" -x");
}

// With no control named, the call returns 0xFFFF and shows a single notice made of the texts of
// 3671 and 3672 joined together.
TEST_F(SoundCardControl, NoControlNamedGivesTheMessage) {
    EXPECT_EQ(RunAWEControl(0, 0), 0xFFFF);
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text, EnglishSR(3671) + EnglishSR(3672));
}

// ChooseOtherApplet returns -1 in all three cases; only the stored OtherApplet and the notices
// differ. The chosen path contains a space and is stored without quotes.
TEST_F(SoundCardControl, ChoosingTheOtherApplication) {
    HeadlessNotices().answer = false;
    EXPECT_EQ(ChooseOtherApplet(0), -1);
    EXPECT_TRUE(HeadlessDialogs().requests.empty());  // refused before the dialog

    HeadlessNotices().answer = true;
    HeadlessDialogs().answers.push_back({false, "", 1});
    EXPECT_EQ(ChooseOtherApplet(0), -1);
    EXPECT_EQ(JVWI->OtherApplet.str(), "");  // a cancel keeps the setting

    const std::string tool = Program("my tool");
    HeadlessDialogs().answers.push_back({true, tool, 1});
    EXPECT_EQ(ChooseOtherApplet(0), -1);
    EXPECT_EQ(JVWI->OtherApplet.str(), tool);
    EXPECT_EQ(HeadlessNotices().shown.back().text, EnglishSR(4226) + " " + tool + " ");
}

// Without a VSC folder under the test home, the name falls back to the home folder itself; both
// forms end in a slash.
TEST_F(SoundCardControl, VscFolder) {
    EXPECT_FALSE(JVVSCDirectoryExists());
    EXPECT_EQ(VSCDirectoryName(), home_ + "/");
    fs::create_directories(home_ + "/VSC");
    EXPECT_TRUE(JVVSCDirectoryExists());
    EXPECT_EQ(VSCDirectoryName(), home_ + "/VSC/");
}

// Recording stand-ins of the desktop's tools, alone on PATH.
class DesktopSoundTools : public SoundCardControl {
  protected:
    // PATH holds only the test's bin folder, so only the recording scripts made by Tool can be
    // found. The old value is restored in TearDown.
    void SetUp() override {
        SoundCardControl::SetUp();
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        fs::create_directories(home_ + "/bin");
        setenv("PATH", (home_ + "/bin").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        SoundCardControl::TearDown();
    }
    // The script appends its own base name and each argument, each followed by '|', and then a
    // newline to ran.txt. Arguments containing spaces therefore stay visible as single entries.
    void Tool(const std::string& name) {
        const std::string path = home_ + "/bin/" + name;
        std::ofstream(path) << "#!/bin/sh\nprintf '%s|' \"${0##*/}\" \"$@\" >> " << home_
                            << "/ran.txt\necho >> " << home_ << "/ran.txt\n";
        fs::permissions(path, fs::perms::owner_all);
    }
    // The tools may run asynchronously. The loop waits up to 200 x 10 ms = 2 s for ran.txt to
    // appear, then waits 100 ms more so the write can finish. Deleting the file afterwards means
    // the next call sees only new runs.
    std::string Ran() {
        const std::string path = home_ + "/ran.txt";
        for (int i = 0; i < 200 && !fs::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        fs::remove(path);
        return text;
    }
    std::string savedPath;
};

// The flag picks the page: false passes --tab=3 and true passes --tab=4. Both calls start the
// program, yet only the first returns a value above 32.
TEST_F(DesktopSoundTools, TheMixerOpensOnItsPlaybackOrInputPage) {
    Tool("pavucontrol");
    EXPECT_GT(RunSndVol32(0, false), 32);
    EXPECT_EQ(Ran(), "pavucontrol|--tab=3|\n");
    EXPECT_EQ(RunSndVol32(0, true), 0);
    EXPECT_EQ(Ran(), "pavucontrol|--tab=4|\n");
    EXPECT_TRUE(HeadlessNotices().shown.empty());
}

// Without pavucontrol, alsamixer is started inside the terminal emulator. With neither present,
// the call returns 0 and shows a notice naming pavucontrol. The control panel likewise returns 0
// with a notice until a settings manager is on PATH, which is then run with no arguments.
TEST_F(DesktopSoundTools, WithoutPavucontrolAlsamixerOrTheMessage) {
    Tool("x-terminal-emulator");
    EXPECT_GT(RunSndVol32(0, false), 32);
    EXPECT_EQ(Ran(), "x-terminal-emulator|-e|alsamixer|\n");
    fs::remove(home_ + "/bin/x-terminal-emulator");
    EXPECT_EQ(RunSndVol32(0, false), 0);
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_NE(HeadlessNotices().shown[0].text.find("pavucontrol"), std::string::npos);
    EXPECT_EQ(xRunWindowsControlPanel(0), 0);
    EXPECT_EQ(HeadlessNotices().shown.size(), 2u);
    Tool("xfce4-settings-manager");
    EXPECT_GT(xRunWindowsControlPanel(0), 32);
    EXPECT_EQ(Ran(), "xfce4-settings-manager|\n");
}

// The quoted program path keeps its space. The argument "two words" followed directly by ;rm
// arrives as the single argument "two words;rm", so the semicolon is passed along as text and does
// not separate commands.
TEST_F(DesktopSoundTools, TheNamedControlRunsWithItsParametersUnchanged) {
    Tool("card control");
    const std::string program = home_ + "/bin/card control";
    Ini("[General]\nAWE Control=\"" + program + "\" /page \"two words\";rm\n");
    EXPECT_GT(RunAWEControl(0, 0), 32);
    EXPECT_EQ(Ran(), "card control|/page|two words;rm|\n");
    EXPECT_TRUE(HeadlessNotices().shown.empty());
    // The other application falls back to the cached control.
    EXPECT_GT(xRunOtherApplet(0), 32);
    EXPECT_EQ(Ran(), "card control|/page|two words;rm|\n");
    EXPECT_EQ(JVWI->OtherApplet.str(), "\"" + program + "\" /page \"two words\";rm");
}

// Menu909Caption shows " = N" only while forcing is on. Menu426Caption leaves out the arguments
// after the quoted program and shortens the rest to ".." plus its last 23 characters, closing
// quote included. Reapplying any of these captions gives the same text.
TEST_F(SoundCardControl, SettingCaptions) {
    const std::string base909 = "&Force loaded songs to # choruses...";
    JVWI->ForceToNumberOfChoruses = true;
    JVWI->ForceToNumberOfChorusesNumber = 3;
    const std::string once = Menu909Caption(base909);
    EXPECT_EQ(once, base909 + " = 3");
    EXPECT_EQ(Menu909Caption(once), once);
    JVWI->ForceToNumberOfChoruses = false;
    EXPECT_EQ(Menu909Caption(once), base909);

    JVWI->OtherApplet = "\"/usr/local/bin/a very long program name.sh\" -x";
    EXPECT_EQ(Menu426Caption("Ru&n Other Application..."),
              "Ru&n Other Application...  [..y long program name.sh\"]");
    EXPECT_EQ(Menu426Caption(Menu426Caption("Ru&n Other Application...")),
              Menu426Caption("Ru&n Other Application..."));
    JVWI->SoloistDevMode = 1;
    EXPECT_EQ(Menu1240Caption("Set Soloist &TYPE...["),
              "Set Soloist &TYPE...  [MELODY Maker AABA 32]");
    JVWI->SoloistDevMode = 0;
    EXPECT_EQ(Menu1240Caption("Set Soloist &TYPE...  [MELODY Maker AABA 32]"),
              "Set Soloist &TYPE...  [Soloist Maker]");
    EXPECT_EQ(Menu434Caption("Run DLL or &EXE plugin...", "reverb"),
              "Run DLL or &EXE plugin...  [reverb]");
}

// PostVTSetFocus posts hook code 40 and PostSetFocus posts hook code 55, the latter also keeping
// its argument in JVWHookData1.
TEST(SharedOperations, FocusRequestsGoToTheMainWindowAsHooks) {
    EnsureEventLoop();
    RecordingMainWindow window;
    PostVTSetFocus();
    PostSetFocus(77);
    ASSERT_TRUE(RunEventLoopUntil([&] { return window.received.size() >= 2; }));
    EXPECT_EQ(window.received,
              (std::vector<ReceivedMessage>{{kHookMessage, 40, 0}, {kHookMessage, 55, 0}}));
    EXPECT_EQ(JVWHookData1, 77);
    // Serving the sibling program, the focus stays where it is.
    THACtive = true;
    PostSetFocus(78);
    THACtive = false;
    // The predicate never succeeds, so the loop runs until its limit of 50; any message posted
    // while THACtive was set would have arrived by then.
    RunEventLoopUntil([] { return false; }, 50);
    EXPECT_EQ(window.received.size(), 2u);
    EXPECT_EQ(JVWHookData1, 77);
}
