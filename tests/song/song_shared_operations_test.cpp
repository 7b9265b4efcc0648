/*
 * Tests shared song helpers by setting globals directly and reading them back: shifting the 66
 * bar-lyric lines, choosing the style to load first, the soloist guard and its message, the
 * embellish switches, translation, the cached style display name, launching the ear-training
 * programs and the LiveLayers data folder. SetUp blanks every lyric line because the base fixture
 * does not reset that block. SetUp and TearDown both reset the cached preferred style name and
 * SavedUserPausing_ShownOnce, so each test starts with nothing cached. TearDown also sets the
 * headless notice answer back to false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/folder_locations.h"
#include "core/machine_state.h"
#include "core/string_lookup.h"
#include "record_fixture.h"
#include "song/ear_training_launch.h"
#include "song/pending_recorded_parts.h"
#include "song/settings/bar_lyrics.h"
#include "song/settings/song_settings.h"
#include "song/song_shared_operations.h"
#include "song/style/song_style.h"
#include "support/main_window_test_support.h"

namespace fs = std::filesystem;

class SongSharedOperations : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        for (int i = 0; i <= 65; ++i)
            SetBarLyricLine(i, "");  // the lyric block outlives the records
        // The preferred first style name is cached once per run, as TheStyleToLoadFirst shows, so
        // it is reset here to make the next call read the data file again.
        ResetPreferredFirstStyleName();
        SavedUserPausing_ShownOnce = false;
    }
    void TearDown() override {
        ResetPreferredFirstStyleName();
        SavedUserPausing_ShownOnce = false;
        // Tests that answer yes to a question would otherwise leave later questions answered yes.
        HeadlessNotices().answer = false;
        SongTest::TearDown();
    }
    // Lines 0..65 as texts.
    std::vector<std::string> Lyrics() {
        std::vector<std::string> out;
        for (int i = 0; i <= 65; ++i)
            out.push_back(BarLyricLine(i));
        return out;
    }
    void NumberTheLines() {
        for (int i = 1; i <= 65; ++i)
            SetBarLyricLine(i, "line " + std::to_string(i));
    }
};

TEST_F(SongSharedOperations, LyricRowsMoveUpAndDown) {
    NumberTheLines();
    ShiftLyricsByRows(2, true);
    std::vector<std::string> lines = Lyrics();
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "line 1");
    EXPECT_EQ(lines[64], "line 62");
    EXPECT_EQ(lines[65], "line 65");               // never touched
    EXPECT_TRUE(HeadlessNotices().shown.empty());  // moving down never asks

    ShiftLyricsByRows(-2, true);  // lines 1 and 2 are empty: no question
    lines = Lyrics();
    EXPECT_TRUE(HeadlessNotices().shown.empty());
    EXPECT_EQ(lines[1], "line 1");
    EXPECT_EQ(lines[62], "line 62");
    EXPECT_EQ(lines[63], "");
    EXPECT_EQ(lines[64], "");
    EXPECT_EQ(lines[65], "line 65");
}

TEST_F(SongSharedOperations, MovingUpOverLyricsAsksFirst) {
    SetBarLyricLine(2, "words here");
    SetBarLyricLine(1, "  ");  // blanks are no lyric
    HeadlessNotices().answer = false;
    ShiftLyricsByRows(-2, true);
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    // The question is built from EnglishSR(33927), the row count, EnglishSR(7341), the row count
    // again, a carriage return and EnglishSR(7342).
    EXPECT_EQ(HeadlessNotices().shown[0].text,
              EnglishSR(33927) + "2 " + EnglishSR(7341) + " 2.\r" + EnglishSR(7342));
    EXPECT_EQ(BarLyricLine(2), "words here");  // refused: nothing moved
    HeadlessNotices().answer = true;
    SetBarLyricLine(3, "kept");
    ShiftLyricsByRows(-2, true);
    EXPECT_EQ(BarLyricLine(1), "kept");
    ShiftLyricsByRows(-1, false);  // no question asked when told so
    EXPECT_EQ(BarLyricLine(1), "");
}

TEST_F(SongSharedOperations, HugeShiftsStayInsideTheLines) {
    NumberTheLines();
    ShiftLyricsByRows(500, false);
    for (int i = 0; i <= 64; ++i)
        EXPECT_EQ(BarLyricLine(i), "") << i;
    EXPECT_EQ(BarLyricLine(65), "line 65");
    NumberTheLines();
    // The same holds for a huge upward shift.
    ShiftLyricsByRows(-500, false);
    for (int i = 0; i <= 64; ++i)
        EXPECT_EQ(BarLyricLine(i), "") << i;
    EXPECT_EQ(BarLyricLine(65), "line 65");
}

TEST_F(SongSharedOperations, TheStyleToLoadFirst) {
    SongStyleNum = 1;
    // The built-in name is ZZStyleNameOf(SongStyleNum) plus ".STY", cut to at most 12 characters.
    const std::string builtIn = (ZZStyleNameOf(1) + ".STY").substr(0, 12);
    EXPECT_EQ(PreferredFirstStyleName(), builtIn);

    // The file is read once per run.
    std::ofstream(DataPathSlash() + "DefaultStyleToLoad.txt") << "MYSTYLE.STY\r\n";
    // The first call already cached the built-in name, so the new file is not read yet.
    EXPECT_EQ(PreferredFirstStyleName(), builtIn);
    ResetPreferredFirstStyleName();
    EXPECT_EQ(PreferredFirstStyleName(), builtIn);  // the style does not exist
    ResetPreferredFirstStyleName();
    // Once MYSTYLE.STY exists in the JVWBootPathSlash folder, the name from the file is taken.
    std::ofstream(JVWBootPathSlash() + "MYSTYLE.STY") << "style";
    EXPECT_EQ(PreferredFirstStyleName(), "MYSTYLE.STY");
    SongStyleNum = 2;
    // The chosen name is cached, so changing SongStyleNum does not change it.
    EXPECT_EQ(PreferredFirstStyleName(), "MYSTYLE.STY");

    // A name that leaves the style folders is not taken.
    ResetPreferredFirstStyleName();
    std::ofstream(DataPathSlash() + "DefaultStyleToLoad.txt")
        << "../" + fs::path(home_).filename().string() + "/MYSTYLE.STY\n";
    // The fallback now follows SongStyleNum 2.
    EXPECT_EQ(PreferredFirstStyleName(), (ZZStyleNameOf(2) + ".STY").substr(0, 12));
}

TEST_F(SongSharedOperations, TheSoloistGuardKeepsRefusing) {
    // The guard's message reaches the main window through the event loop, and RecordingMainWindow
    // records what arrives there.
    EnsureEventLoop();
    RecordingMainWindow window;
    EXPECT_FALSE(SoloPreventsMessage());
    Shared->WritingSoloTrack = true;
    // With WritingSoloTrack set, the guard refuses and posts kHookMessage with 18 and 0 to the
    // main window.
    EXPECT_TRUE(SoloPreventsMessage());
    ASSERT_TRUE(RunEventLoopUntil([&] { return !window.received.empty(); }));
    EXPECT_EQ(window.received[0], (ReceivedMessage{kHookMessage, 18, 0}));
    // The main window's hook shows the message once per run.
    DisplayNoCanDoMessageForSolo();
    DisplayNoCanDoMessageForSolo();
    // The condition never holds, so the loop runs until its bound of 50 and handles both posts.
    // Only one kHookMessage 44 is recorded, and the modal text is EnglishSR(2779).
    RunEventLoopUntil([] { return false; }, 50);
    EXPECT_EQ(NV2->ShowModalString.str(), EnglishSR(2779));
    EXPECT_EQ(std::count(window.received.begin(), window.received.end(),
                         ReceivedMessage{kHookMessage, 44, 0}),
              1);
    EXPECT_TRUE(SoloPreventsMessage());  // still refused after the message
    // xGeneratingRhythmSectionInsideSoloRoutines lifts the refusal even while WritingSoloTrack is
    // still set.
    Shared->xGeneratingRhythmSectionInsideSoloRoutines = true;
    EXPECT_FALSE(SoloPreventsMessage());
    // Both flags are cleared so that later tests start with the guard open.
    Shared->xGeneratingRhythmSectionInsideSoloRoutines = false;
    Shared->WritingSoloTrack = false;
}

TEST_F(SongSharedOperations, EmbellishingFollowsTheSongAndTheTrack) {
    SongEmbellishOk = true;
    // An index of -1 asks about the song as a whole, so it follows SongEmbellishOk and ignores the
    // per-track setting.
    EXPECT_TRUE(FnSongEmbellishOK(-1));
    EXPECT_TRUE(FnSongEmbellishOK(1));
    SetOKToEmbellishTrack(1, false);
    // Turning track 1 off refuses that track, while the song-wide answer stays true.
    EXPECT_FALSE(FnSongEmbellishOK(1));
    EXPECT_TRUE(FnSongEmbellishOK(-1));
    SongEmbellishOk = false;
    // With SongEmbellishOk false every query fails, including track 2, which was never turned off.
    EXPECT_FALSE(FnSongEmbellishOK(-1));
    EXPECT_FALSE(FnSongEmbellishOK(2));
}

TEST_F(SongSharedOperations, TranslationOnlyOutsideEnglish) {
    // XLanguage 0 returns the text unchanged.
    XLanguage = 0;
    EXPECT_EQ(TranslateString("Some Text", 0, 0), "Some Text");
    XLanguage = 3;
    // Under XLanguage 3 a text with no built-in match also comes back unchanged, whatever the
    // second argument is.
    EXPECT_EQ(TranslateString("Some Text", 5, 0), "Some Text");
    EXPECT_EQ(TranslateString("no such built-in text", 0, 0), "no such built-in text");
    XLanguage = 0;
}

TEST_F(SongSharedOperations, StyleDisplayNameIsCached) {
    // LFNgUserSTYName12 returns the file-name part of gUserSTYNameBig and records the full path in
    // LastgUserSTYNameBig.
    NV->gUserSTYNameBig = "/home/u/Styles/LONG NAME STYLE.STY";
    EXPECT_EQ(LFNgUserSTYName12(), "LONG NAME STYLE.STY");
    EXPECT_EQ(NewVar->LastgUserSTYNameBig.str(), "/home/u/Styles/LONG NAME STYLE.STY");
    // A changed path must give a fresh result, and a bare name comes back as it is.
    NV->gUserSTYNameBig = "ZZ.STY";
    EXPECT_EQ(LFNgUserSTYName12(), "ZZ.STY");
}

TEST_F(SongSharedOperations, AMissingEarTrainingProgramIsNamed) {
    // The current folder is saved and put back because a launch may change it, and later tests
    // rely on relative paths.
    const fs::path saved = fs::current_path();
    EXPECT_FALSE(RunTonestorm(0));
    EXPECT_FALSE(RunEchotrace(0));
    fs::current_path(saved);
    // Neither program exists in the fixture, so each launch fails and shows one notice:
    // EnglishSR(27281) or EnglishSR(27283) followed by that program's path.
    ASSERT_EQ(HeadlessNotices().shown.size(), 2u);
    EXPECT_EQ(HeadlessNotices().shown[0].text, EnglishSR(27281) + TonestormPath());
    EXPECT_EQ(HeadlessNotices().shown[1].text, EnglishSR(27283) + EchotracePath());
}

TEST_F(SongSharedOperations, LiveLayersDataFolderFallsBackToTheDataFolder) {
    const std::string shipped = home_ + "/shipped";
    // JAMVERA_DATA_DIR points the shipped data at a folder under the fixture's home; it is unset
    // at the end so later tests see the default.
    setenv("JAMVERA_DATA_DIR", shipped.c_str(), 1);
    fs::create_directories(shipped + "/LiveLayers");
    // A LiveLayers folder alone is not enough: without its Data subfolder, LLDataPathSlash falls
    // back to DataPathSlash.
    EXPECT_EQ(LLDataPathSlash(), DataPathSlash());
    fs::create_directories(shipped + "/LiveLayers/Data");
    // Once LiveLayers/Data exists, that folder is returned with a trailing slash.
    EXPECT_EQ(LLDataPathSlash(), shipped + "/LiveLayers/Data/");
    unsetenv("JAMVERA_DATA_DIR");
}
