// The driver's mix steps around generation: the preparation before a run,
// the brush remapping of a generated drum track, and the track offsets.
#include <gtest/gtest.h>

#include <vector>

#include "arrange/generation_driver.h"
#include "arrange/mix_preparation.h"
#include "core/random_source.h"
#include "generation_fixture.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

// Fixture helpers that read a track's event stamps and write plain note-ons into a track, so the
// offset step can be checked on known stamps.
class DriverMixStepsTest : public GenerationTest {
  protected:
    // Reads the stamps in stored order through Events, which stops at PlayEvCount, so the vectors
    // compared below follow the track's own order.
    static std::vector<int32_t> Stamps(int tk) {
        std::vector<int32_t> stamps;
        for (const BigEvent& ev : Events(tk))
            stamps.push_back(ev.Stamp);
        return stamps;
    }
    // Replaces what the track holds: PrepareTrackToCompose comes before the appends and
    // FinishTrackCompose after them, so the notes become readable through Events; every stamp gets
    // the same note-on with the same fixed data.
    static void Notes(int tk, const std::vector<int32_t>& stamps) {
        TTrack& t = *Tr[tk];
        t.PrepareTrackToCompose();
        for (int32_t stamp : stamps)
            t.AppendThisEv(stamp, 0x90, 60, 90, 100);
        t.FinishTrackCompose();
    }
};

TEST_F(DriverMixStepsTest, PreparationFixesTheSongAndFillsTheTablesOnlyToRegenerate) {
    Blues(1);
    AdjustVariables();
    AssignRCChordsEndBar();
    Tr[0]->AudioReverb = 127;
    JVWI->WoodShedTempo = 90;
    SongGenericLoopDesirable = false;
    JVWI->BreakBarsWanted = true;
    JVWI->BreakAmountPlay = 2;
    JVWI->BreakAmountMute = 2;
    SetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(1, 2, 7, 1);

    // Passing false still fixes the song (track 0's reverb is zeroed and the generic loop turned
    // on), yet the break-bar and volume tables stay untouched.
    MajorHookPlayLoopChosen(false);
    EXPECT_EQ(Tr[0]->AudioReverb, 0);
    EXPECT_TRUE(SongGenericLoopDesirable);
    EXPECT_FALSE(Shared->BreakBarsForBar[3]);
    EXPECT_EQ(Shared->VolBarADjust[7][2], 0);

    // Passing true fills both tables, and an entry of -9999 also sets the SomeVolBarADjust flag
    // checked below.
    MajorHookPlayLoopChosen(true);
    EXPECT_TRUE(Shared->BreakBarsForBar[3]);
    EXPECT_EQ(Shared->VolBarADjust[7][2], -9999);  // the guitar pump track too
    EXPECT_TRUE(SomeVolBarADjust);
}

// Both runs use the same seed, so the only difference between them is RemapDrumBrushes; the lambda
// counts track 1's notes numbered 38 to 40.
TEST_F(DriverMixStepsTest, AGeneratedBrushKitGetsTheXGBrushNotes) {
    LoadStyle("JVBALLAD");
    Blues(2);
    SV->xNewInstrumentNumber[0] = 41;
    const auto brushNotes = [] {
        int n = 0;
        for (const BigEvent& ev : Events(1))
            n += IsMIDINote(ev) && ev.Data[1] >= 38 && ev.Data[1] <= 40;
        return n;
    };
    // Reseeding before each run makes both generations draw the same random choices.
    SeedRandom(3);
    PlayLoopChosen(1, true);
    ASSERT_GT(brushNotes(), 0);
    EXPECT_FALSE(NewVar->xDrumBrushesRemap);

    JVWI->RemapDrumBrushes = 2;
    SeedRandom(3);
    PlayLoopChosen(1, true);
    EXPECT_EQ(brushNotes(), 0);
    EXPECT_TRUE(NewVar->xDrumBrushesRemap);
    // The remap runs without raising any user notice.
    EXPECT_TRUE(HeadlessNotices().shown.empty());
}

// Trace: track 0 moves by +30, so 960 and 1200 become 990 and 1230; locked track 2 stays put;
// track 3 moves by -1000, so 960 would reach -40 but stays at 0 while 1200 becomes 200; track 6
// moves by +15.
TEST_F(DriverMixStepsTest, OffsetsMoveUnlockedTracksOnly) {
    for (int tk : {0, 2, 3, 6})
        Notes(tk, {960, 1200});
    SetSongTrackOffsetOfTk(0, 30);
    SetSongTrackOffsetOfTk(2, -50);
    SetSongTrackOffsetOfTk(3, -1000);
    SetSongTrackOffsetOfTk(6, 15);
    SetSingleTrackLocked(2, true, false);
    OffsetTracks();
    EXPECT_EQ(Stamps(0), (std::vector<int32_t>{990, 1230}));
    EXPECT_EQ(Stamps(2), (std::vector<int32_t>{960, 1200}));
    EXPECT_EQ(Stamps(3), (std::vector<int32_t>{0, 200}));
    EXPECT_EQ(Stamps(6), (std::vector<int32_t>{975, 1215}));
}

}  // namespace
