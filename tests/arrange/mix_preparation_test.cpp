// Drum volume percentages, the XG brush remapping and velocity normalisation
// on hand-written tracks.
#include <gtest/gtest.h>

#include <vector>

#include "arrange/mix_preparation.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

class MixPreparationTest : public StyleTest {
  protected:
    // Writes (note, velocity) notes a beat apart on a track and closes it.
    static void Fill(int tk, const std::vector<std::pair<int, int>>& notes) {
        TTrack& t = *Tr[tk];
        t.PrepareTrackToCompose();
        int32_t stamp = 0;
        for (auto [note, velocity] : notes) {
            t.AppendThisEv(stamp, uint8_t(0x90 + (tk == 1 ? 9 : 0)), uint8_t(note),
                           uint8_t(velocity), 60);
            stamp += 120;
        }
        t.FinishTrackCompose();
    }
    static std::vector<std::pair<int, int>> Notes(int tk) {
        std::vector<std::pair<int, int>> notes;
        TTrack& t = *Tr[tk];
        for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            notes.emplace_back(ev.Data[1], ev.Data[2]);
        }
        return notes;
    }
};

// The cases trace the expected numbers: +50% takes 80 to 120, +100% would give 160 but is capped
// at 127, -50% gives 40, and -99% still leaves velocity 1, so only -100% reaches 0.
TEST_F(MixPreparationTest, PercentagesRaiseLowerAndSilence) {
    struct Case {
        int n, p, result;
    };
    for (const Case& c : {Case{80, 0, 80}, Case{80, 50, 120}, Case{80, 100, 127}, Case{80, -50, 40},
                          Case{80, -100, 0}, Case{80, -99, 1}})
        EXPECT_EQ(AdjustVolumeByPercent(c.n, c.p), c.result) << c.n << " " << c.p;
}

// Note 42 at -100% is removed from the track, not kept at velocity 0. Note 36 at +100% goes from
// 100 to the cap of 127. Both 38s keep their velocities because no percentage is set for 38 here.
TEST_F(MixPreparationTest, DrumPercentagesApplyPerNoteAndSilentNotesGo) {
    Fill(1, {{36, 100}, {38, 80}, {42, 70}, {38, 90}});
    JVWI->DrumVolumePercentEnabled = true;
    JVWI->DrumVolumePercent[42] = -100;
    JVWI->DrumVolumePercent[36] = 100;
    AdjustDrumVolumes();
    EXPECT_EQ(Notes(1), (std::vector<std::pair<int, int>>{{36, 127}, {38, 80}, {38, 90}}));

    // With the switch off, note 42 stays even though its -100% entry is still set.
    JVWI->DrumVolumePercentEnabled = false;
    Fill(1, {{42, 70}});
    AdjustDrumVolumes();
    EXPECT_EQ(Notes(1).size(), 1u);
}

// Notes 38, 39 and 40 become 25, 27 and 26. Note 42 is not in the remap, and every velocity is
// untouched.
TEST_F(MixPreparationTest, XGBrushesReplaceSnareAndClap) {
    Fill(1, {{38, 80}, {39, 80}, {40, 80}, {42, 80}});
    RemapToXGBrushes();
    EXPECT_EQ(Notes(1), (std::vector<std::pair<int, int>>{{25, 80}, {27, 80}, {26, 80}, {42, 80}}));
    EXPECT_TRUE(NewVar->xDrumBrushesRemap);
}

TEST_F(MixPreparationTest, NormalisationMovesTheAverageAndLeavesGhostNotes) {
    Fill(0, {{40, 60}, {43, 70}, {45, 8}});
    Fill(1, {{36, 90}, {38, 100}});
    int32_t notes = 0;
    // The note of velocity 8 is left out of both the count and the average: (60 + 70 + 90 + 100) /
    // 4 = 80 over 4 notes.
    EXPECT_EQ(GetAverageVelocity(notes, 0, 4), 80);
    EXPECT_EQ(notes, 4);

    JVWI->NormalizeMIDIVelocities = true;
    JVWI->NormalizeMIDIVelocitiesAmount = 100;
    // At amount 100 the average is moved from 80 to 100, so every counted note gains 20 (60 to 80,
    // 90 to 110). The ghost note of 8 keeps its velocity.
    NormalizeVolumes();
    EXPECT_EQ(gPreNormalVelocity, 80);
    EXPECT_EQ(gAverageVelocity, 100);
    EXPECT_EQ(Notes(0), (std::vector<std::pair<int, int>>{{40, 80}, {43, 90}, {45, 8}}));
    EXPECT_EQ(Notes(1), (std::vector<std::pair<int, int>>{{36, 110}, {38, 120}}));

    // With normalisation off a second pass leaves the already raised velocities as they are.
    JVWI->NormalizeMIDIVelocities = false;
    NormalizeVolumes();
    EXPECT_EQ(Notes(1), (std::vector<std::pair<int, int>>{{36, 110}, {38, 120}}));
}

}  // namespace
