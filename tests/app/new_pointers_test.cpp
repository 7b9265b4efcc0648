/*
 * Checks that NewPointers fills the shared records with their start-up values: each track's
 * bass/treble split point, chord height and vertical position, the soloist settings, the
 * embellisher ranges and the instrument list, and that it connects the style engine's entry
 * points. Each test calls NewPointers itself over the fixture's records, so the expectations are
 * what that call leaves behind. Saved melody split points in JVWI feed tracks 5 and 6.
 */
#include <gtest/gtest.h>

#include "app/new_pointers.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/style/style_engine_link.h"
#include "support/records_fixture.h"

class NewPointersTest : public RecordsTest {};

TEST_F(NewPointersTest, TracksGetTheirNotationDefaults) {
    ASSERT_TRUE(NewPointers());
    ASSERT_NE(Shared2, nullptr);
    // Each row lists a track and its expected split point, chord height and vertical position;
    // streaming r.track names the track that fails.
    const struct {
        int track, split, height, vpos;
    } rows[] = {{0, 72, 1, 16}, {3, 48, 5, 13},  {4, 60, 10, 10}, {5, 48, 5, 12},
                {7, 60, 5, 12}, {18, 60, 5, 12}, {19, 60, 0, 12}, {28, 60, 0, 12}};
    for (const auto& r : rows) {
        EXPECT_EQ(NV->TrackBassTrebleSPlitPoint[r.track], r.split) << r.track;
        EXPECT_EQ(NV->TrackChordHeight[r.track], r.height) << r.track;
        EXPECT_EQ(NV->TrackVPos[r.track], r.vpos) << r.track;
    }
    EXPECT_EQ(MISO->MISoloistPenaltyForIncompatibleRiff, 10);
    EXPECT_EQ(MISO->MISoloistShowMessages, 3);
}

TEST_F(NewPointersTest, SavedMelodySplitPointsWinAboveTen) {
    JVWI->JVWISavedTrackBassTrebleSPlitPointMEL = 55;
    JVWI->JVWISavedTrackBassTrebleSPlitPointMEL2 = 57;
    NewPointers();
    EXPECT_EQ(NV->TrackBassTrebleSPlitPoint[5], 55);
    EXPECT_EQ(NV->TrackBassTrebleSPlitPoint[6], 57);
    // At 10 the saved value is not taken, so track 5 falls back to 48, the same default as in the
    // first test's row for track 5.
    JVWI->JVWISavedTrackBassTrebleSPlitPointMEL = 10;
    NewPointers();
    EXPECT_EQ(NV->TrackBassTrebleSPlitPoint[5], 48);
}

TEST_F(NewPointersTest, SongDocumentReachesTheStyleEngine) {
    NewPointers();
    EXPECT_NE(StyleEngine().readCompiledStyleIntoMemory, nullptr);
    EXPECT_NE(StyleEngine().findAliasName, nullptr);
    EXPECT_NE(StyleEngine().stylePriorToAlias, nullptr);
    EXPECT_NE(StyleEngine().allPrepareVolBarADjust, nullptr);
}

TEST_F(NewPointersTest, EmbellisherRangesAreFilledAtStartUp) {
    NewPointers();
    const TEmbPatchData& horn = NewVar3->EmbellishPatchData[61];
    EXPECT_EQ(horn.LowNote, 43);
    EXPECT_EQ(horn.HighNote, 70);
    EXPECT_EQ(horn.SweetSpot, 58);
}

TEST_F(NewPointersTest, InstrumentListIsFilledAtStartUp) {
    JVWI->ShowGMNumbers = false;
    NewPointers();
    EXPECT_EQ(NewVar4->GM2Names[1].str(), "Acoustic Piano");
    EXPECT_EQ(NewVar4->GM2PatchNum[128], 128);
    EXPECT_EQ(NewVar4->GM2Names[128].str(), "Gun Shot");
}
