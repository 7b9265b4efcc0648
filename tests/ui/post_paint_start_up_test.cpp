// The start-up checks that run after the first paint, and the main window's
// boot dimensions, on the real start-up.
#include "ui/shell/post_paint_start_up.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "core/chord/chord_extensions.h"
#include "platform/user_notices.h"
#include "song/second_string_table.h"
#include "song/tracks/track_store.h"
#include "support/startup_fixture.h"
#include "ui/shell/band_window.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Adds a channel helper to the start-up fixture, so each test can lay out the track channels
// before it calls the post-paint checks.
class PostPaintTest : public StartUpTest {
  protected:
    // Assigns the channels to tracks 0, 1, 2 and so on, in order. Tracks past the end of the list
    // keep their channel, so each call names all seven tracks the checks look at.
    void SetChannels(std::initializer_list<uint8_t> channels) {
        int t = 0;
        for (uint8_t c : channels)
            Tr[t++]->Chan = c;
    }
};

}  // namespace

// The table pins both ends of the kept range: with driver type 0, 100 and 2000 survive while 50
// and 2500 become 500. With driver type 2, the out-of-range 50 is left alone.
TEST_F(PostPaintTest, LatencyOutsideItsRangeIsResetOnlyForDriverTypeZero) {
    const struct {
        int32_t latency;
        uint8_t driver;
        int32_t expected;
    } cases[] = {{50, 0, 500}, {2500, 0, 500}, {50, 2, 50}, {100, 0, 100}, {2000, 0, 2000}};
    for (const auto& c : cases) {
        JVWI->AudioPlaybackLatencyMs_private = c.latency;
        JVWI->private_AudioDriverType = c.driver;
        MakeAudioPlaybackLatencySane();
        // Streaming the input latency names the failing row, because every row shares this one
        // assertion.
        EXPECT_EQ(JVWI->AudioPlaybackLatencyMs_private, c.expected) << c.latency;
    }
}

TEST_F(PostPaintTest, ThreeUnusualPatchesAmongTheFirstSevenTracksAreBizarre) {
    for (int t = 0; t <= 6; ++t)
        Tr[t]->Patc = 1;
    // Tracks 0 and 3 give two unusual patches inside the first seven. Track 7 adds a third outside
    // them, and the result must stay false.
    Tr[0]->Patc = Tr[3]->Patc = 119;
    Tr[7]->Patc = 127;  // outside the first seven
    EXPECT_FALSE(BizarrePatches());
    // A third unusual patch on track 6 crosses the threshold and flips the result to true.
    Tr[6]->Patc = 120;
    EXPECT_TRUE(BizarrePatches());
}

TEST_F(PostPaintTest, PianoOnADrumChannelMovesToThreeUnlessThreeIsTaken) {
    // Bass 2, piano 9, drums 10, guitar 6, strings 7.
    SetChannels({2, 10, 9, 6, 7, 5, 5});
    // Track 2 starts on channel 9. No track uses channel 3, so it is moved there.
    FixUpBustedPianoChannel();
    EXPECT_EQ(Tr[2]->Chan, 3);
    SetChannels({2, 10, 9, 3, 7, 5, 5});
    // Now track 3 already plays on channel 3, so track 2 is left on 9.
    FixUpBustedPianoChannel();
    EXPECT_EQ(Tr[2]->Chan, 9);
}

TEST_F(PostPaintTest, PlayAlongChannelMovesToFiveWhenATrackPlaysOnIt) {
    SetChannels({2, 10, 3, 4, 6, 11, 12});
    SongPlayAlongChannel = 4;
    // Track 3 plays on channel 4 and no track uses 5, so the play-along channel moves to 5.
    CorrectMessedUpTHRUChannel();
    EXPECT_EQ(SongPlayAlongChannel, 5);
    // Channel 8 has no track, so the channel is left as it is.
    SongPlayAlongChannel = 8;  // no track on it
    CorrectMessedUpTHRUChannel();
    EXPECT_EQ(SongPlayAlongChannel, 8);
    // Track 4 now takes channel 5, which leaves nowhere to move. The play-along channel stays on 4
    // even though a track plays on it.
    SetChannels({2, 10, 3, 4, 5, 11, 12});
    SongPlayAlongChannel = 4;  // five is taken too
    CorrectMessedUpTHRUChannel();
    EXPECT_EQ(SongPlayAlongChannel, 4);
}

TEST_F(PostPaintTest, DimChordsFollowTheDimAsDimFiveOption) {
    JVWI->TreatDimasDim5 = true;
    // The name of extension 35 is rewritten from the option on each call: "dim" with the option
    // on, "dim5" with it off.
    FixUpDimChord();
    EXPECT_EQ(GetChordExtension(35), "dim");
    JVWI->TreatDimasDim5 = false;
    FixUpDimChord();
    EXPECT_EQ(GetChordExtension(35), "dim5");
}

TEST_F(PostPaintTest, BootDimensionsAreMadeSafeInThePreferences) {
    JVWI->PluginModeWasActiveWhenProgramQuit = false;
    JVWI->BandWindowXPosition = -500;
    JVWI->BandWindowYPosition = 40;
    JVWI->SavedWindowWidth = 5000;
    JVWI->SavedWindowHeight = 100;
    JVWI->SaveWindowMaximized = true;
    int32_t x, y, w, h;
    bool maximized = false;
    // Each out-of-range value is clamped: x from -500 to -150, width from 5000 to 3000 and height
    // from 100 to 300. The y of 40 and the maximized flag pass through.
    EXPECT_TRUE(getBootDimensions(x, y, w, h, maximized));
    EXPECT_EQ(x, -150);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(w, 3000);
    EXPECT_EQ(h, 300);
    EXPECT_TRUE(maximized);
    // The clamped values are also written back into the preferences, not only returned.
    EXPECT_EQ(JVWI->SavedWindowWidth, 3000);
    EXPECT_EQ(JVWI->BandWindowXPosition, -150);

    JVWI->SavedWindowWidth = 0;
    // A zero width makes the call report false, yet w still comes back clamped to 300.
    EXPECT_FALSE(getBootDimensions(x, y, w, h, maximized));
    EXPECT_EQ(w, 300);
}

TEST_F(PostPaintTest, PluginModeUsesItsOwnWindowAndIsNeverMaximised) {
    JVWI->PluginModeWasActiveWhenProgramQuit = true;
    JVWI->DragDrop_BandWindowXPosition = 10;
    JVWI->DragDrop_BandWindowYPosition = 20;
    JVWI->DragDrop_SavedWindowWidth = 750;
    JVWI->DragDrop_SavedWindowHeight = 675;
    JVWI->SaveWindowMaximized = true;
    int32_t x, y, w, h;
    // Starting the flag at true shows that plugin mode clears it, even though SaveWindowMaximized
    // is set.
    bool maximized = true;
    EXPECT_TRUE(getBootDimensions(x, y, w, h, maximized));
    // The plugin-mode DragDrop_ fields are returned unchanged instead of the normal window's
    // fields.
    EXPECT_EQ(std::vector<int32_t>({x, y, w, h}), std::vector<int32_t>({10, 20, 750, 675}));
    EXPECT_FALSE(maximized);
}

TEST_F(PostPaintTest, UpdateChecksFollowThePreferenceAndTheSkipMarker) {
    JVWI->CheckForProgramUpdates = true;
    EXPECT_TRUE(FnCheckForProgramUpdates());
    // The marker file is written empty, so it is the file's presence that turns the check off
    // while the preference stays on.
    std::ofstream(Path("Preferences/SkipProgramUpdates.txt")) << "";
    EXPECT_FALSE(FnCheckForProgramUpdates());
}

TEST_F(PostPaintTest, BootupTextNamesTheFastBootupState) {
    JVWI->FastBootUpNoLiveLayersExistsChecks = false;
    // The expected text comes from the same string table, so the test checks which entry is
    // chosen, not its wording.
    EXPECT_EQ(BootupFastString(), srx(13893));
    JVWI->FastBootUpNoLiveLayersExistsChecks = true;
    EXPECT_EQ(BootupFastString(), srx(13892));
}

TEST_F(PostPaintTest, TheWholeSequenceRunsOnceTheWindowIsShown) {
    TBandWindow window;
    window.resize(800, 600);
    window.show();
    // Both flags are cleared first, so a true PostPaintIsDone afterwards can only come from this
    // call.
    PostPaintIsDone = false;
    FirstTimePaint = false;
    PostPaintMIDIDialog_MIDIConnect_MySetup_SysEx_Cache();
    EXPECT_TRUE(PostPaintIsDone);
    EXPECT_TRUE(window.isVisible());
    // Sets the flag back to true, so later code that shares these globals sees the state after the
    // first paint.
    FirstTimePaint = true;
}

TEST_F(PostPaintTest, ASysExFileThatCannotBeSentShowsItsCode) {
    std::ofstream(Path("STARTUP.SYX"), std::ios::binary) << "not sysex";
    // Clearing the recorded notices first means the single notice counted below belongs to this
    // call alone.
    HeadlessNotices().reset();
    SendStartupSysExIfPresent();
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text, "Error loading or sending Sys-EX file, code =3");
}
