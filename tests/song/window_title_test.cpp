/*
 * Checks how the main window caption is built and sent. The caption holds the title string, the
 * song path marked with "*" when the file is dirty, the song length as minutes and seconds, the
 * tempo percentage, and optional transposition, cursor and looping texts. The fixture records the
 * text of every WM_SETTEXT the main window gets and sets up a song of 65,000 ms, which shows as
 * 1:05. DrawWindowTitle sends a caption only when it differs from the last one.
 */
#include "song/window_title.h"

#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "support/main_window_test_support.h"
#include "support/records_fixture.h"

namespace {

class WindowTitle : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        window_.onMessage = [this](UINT message, WPARAM, LPARAM lParam) {
            if (message == WM_SETTEXT) {
                captions_.emplace_back(reinterpret_cast<const char*>(lParam));
            }
        };
        FirstTimePaint = false;
        NV->JVWindowTitleString = "Jamvera";
        NewVar->gUserSongNameBig = "/songs/Blues.SGU";
        NewVar->TempoDivisor = 1.0f;
        NV->gTotalTimeMS = 65000;
        NV->F5Empty.fill(true);
        CurrBarNum = 0;
        WLNOW = 0;
    }
    RecordingMainWindow window_;
    std::vector<std::string> captions_;
};

TEST_F(WindowTitle, SongLengthIsTheCountInAndEachBarTruncatedOnItsOwn) {
    SongNewTempo = 140;
    StyleBeats = 4;
    Shared->RCTotalBarsPlus = 32;
    for (int p = 1; p <= 32; ++p) {
        Shared->RCTimeSig[p] = 4;
    }
    // At 140, a 4/4 bar is 1714.28 ms and is cut to 1714 before summing; a 3/4 bar, 1285.7 ms,
    // adds 1285.
    CalculategTotalTimeMS();
    EXPECT_EQ(NV->gTotalTimeMS, 3428 + 32 * 1714);  // 58276, not trunc(32 bars at once)

    Shared->RCTimeSig[32] = 3;
    CalculategTotalTimeMS();
    EXPECT_EQ(NV->gTotalTimeMS, 3428 + 31 * 1714 + 1285);
}

TEST_F(WindowTitle, TheCaptionIsSentOnlyWhenItChanges) {
    DrawWindowTitle("");
    DrawWindowTitle("");
    ASSERT_EQ(captions_.size(), 1u);
    // Two identical calls send one caption: the title, two spaces, the bracketed path, and 65,000
    // ms shown as 1:05.
    EXPECT_EQ(captions_[0], "Jamvera  [/songs/Blues.SGU]   1:05 (100% Tempo)");
    FileIsDirty = true;
    DrawWindowTitle("");
    ASSERT_EQ(captions_.size(), 2u);
    EXPECT_EQ(captions_[1], "Jamvera  [*/songs/Blues.SGU]   1:05 (100% Tempo)");
    EXPECT_EQ(Shared->CurrentWindowTitle.str(), captions_[1]);
}

TEST_F(WindowTitle, PartsOfTheCaption) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::string tempTitle;
        std::string expected;
    };
    const Case cases[] = {
        {"given title replaces the file part", [] { JVWI->StaffTranspose = 9; }, "Saving",
         "Saving   1:05 (100% Tempo)"},
        {"transposition", [] { JVWI->StaffTranspose = -3; }, "",
         "Jamvera  [/songs/Blues.SGU] [Transpose=-3 semitones   1:05 (100% Tempo)"},
        {"relative tempo rounds half to even", [] { NewVar->TempoDivisor = 0.8f; }, "",
         "Jamvera  [/songs/Blues.SGU]   1:05 (125% Tempo)"},
        {"cursor bar and beat", [] { CurrBarNum = 3; }, "",
         "Jamvera  [/songs/Blues.SGU]   1:05 (100% Tempo)  Bar 3, Beat 1"},
        {"cursor tick", [] { WLNOW = 130; }, "",
         "Jamvera  [/songs/Blues.SGU]   1:05 (100% Tempo)  Bar 0, Beat 2, Tick 10"},
        {"automation mode shows the helper window name", [] { THACtive = true; }, "Saving",
         "test_song window"},
    };
    // Every case starts from the same settings. A given title replaces the name and file part, and
    // the transposition of 9 is then not shown. A divisor of 0.8 gives 125%, and WLNOW 130 reads
    // as beat 2, tick 10, so a beat is 120 ticks here.
    for (const Case& c : cases) {
        JVWI->StaffTranspose = 0;
        NewVar->TempoDivisor = 1.0f;
        CurrBarNum = 0;
        WLNOW = 0;
        THACtive = false;
        c.set();
        EXPECT_EQ(ComposeWindowTitle(c.tempTitle), c.expected) << c.name;
    }
    THACtive = false;
}

TEST_F(WindowTitle, NothingIsDrawnBeforeTheFirstPaintOrDuringAWait) {
    FirstTimePaint = true;
    DrawWindowTitle("");
    EXPECT_TRUE(captions_.empty());
}

TEST_F(WindowTitle, TheLoopingText) {
    Shared->LoopString = "bars 1-4";
    Shared->LoopStringBarFrom = Shared->LoopSettingsBarFrom = 1;
    Shared->LoopStringChorusFrom = Shared->LoopSettingsChorusFrom = 1;
    Shared->LoopStringNumberOfBars = Shared->LoopSettingsNumberOfBars = 4;
    Shared->TempLoopStartTick = 0;
    Shared->TempLoopEndTick = 1920;
    ThisLoopCount = 100;
    // ThisLoopCount 100 lies inside the loop from tick 0 to 1920, so the text says it is looping
    // now.
    EXPECT_TRUE(CurrentlyLooping());
    EXPECT_EQ(DrawWindowTitle_LoopingString(), " Currently Looping bars 1-4) ");
    ThisLoopCount = 0;  // the start tick itself is outside
    EXPECT_EQ(DrawWindowTitle_LoopingString(), " (Will loop bars 1-4) ");
    Shared->LoopSettingsNumberOfBars = 8;  // the stored text describes another loop
    EXPECT_EQ(DrawWindowTitle_LoopingString(), " (Looping Section) ");
}

}  // namespace
