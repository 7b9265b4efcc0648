// The melody follows a new style's feel: straight eighths swing under a swing
// style when the song asks for it at once, the user is asked first at level
// 1, and a melody already in the style's feel is left alone. A scratch
// track's first two bars are captured into the time-stamped event table with
// their note-offs.
#include <gtest/gtest.h>

#include <vector>

#include "arrange/melody_requantise.h"
#include "generation_fixture.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

constexpr uint8_t kMelody = 5;
constexpr uint8_t kScratch = 9;

void WriteTrack(uint8_t tk, const std::vector<std::pair<int32_t, int32_t>>& notes) {
    TTrack& t = *Tr[tk];
    t.PrepareTrackToCompose();
    for (const auto& [stamp, dur] : notes)
        t.AppendThisEv(stamp, 0x90, 60, 90, dur);
    t.FinishTrackCompose();
}

std::vector<int32_t> Stamps(uint8_t tk) {
    std::vector<int32_t> stamps;
    for (const BigEvent& ev : Events(tk))
        stamps.push_back(ev.Stamp);
    return stamps;
}

class RequantiseTest : public GenerationTest {
  protected:
    void SetUp() override {
        GenerationTest::SetUp();
        LoadStyleQuestionsOK = true;
        InGenerateSoloChosen = false;
        InSelectSoloist = false;
        DoingJukeBoxPlay = false;
        // Straight eighths: on the beat and halfway through it.
        WriteTrack(kMelody, {{960, 60}, {1020, 60}, {1080, 60}, {1140, 60}, {1200, 120}});
        MelodyIsStraight = true;
    }
};

TEST_F(RequantiseTest, StraightEighthsSwingUnderASwingStyle) {
    LoadStyle("JVSWING");
    SongQuantizeMelodyLevel = 2;
    xReQuantizeMelodyIfNeeded();
    // The swing feel of the style's tempo: notes 7 ticks behind the beat,
    // off-beats 74 ticks after it.
    EXPECT_EQ(Stamps(kMelody), (std::vector<int32_t>{967, 1041, 1087, 1161, 1207}));
    EXPECT_FALSE(MelodyIsStraight);
    // Back under an even style they are straight again.
    LoadStyle("JVPOPROK");
    xReQuantizeMelodyIfNeeded();
    // The even feel: 1 tick behind, off-beats 65 after the beat.
    EXPECT_EQ(Stamps(kMelody), (std::vector<int32_t>{961, 1026, 1081, 1146, 1201}));
    EXPECT_TRUE(MelodyIsStraight);
}

TEST_F(RequantiseTest, AtLevelOneTheUserIsAskedAndTheMelodyWaits) {
    LoadStyle("JVSWING");
    SongQuantizeMelodyLevel = 1;
    FlashMessageData = 0;
    xReQuantizeMelodyIfNeeded();
    EXPECT_EQ(FlashMessageData, 1);  // the offer: to swing
    EXPECT_EQ(Stamps(kMelody), (std::vector<int32_t>{960, 1020, 1080, 1140, 1200}));
}

TEST_F(RequantiseTest, AMelodyInTheStylesFeelOrAnOffSettingIsLeftAlone) {
    LoadStyle("JVPOPROK");
    SongQuantizeMelodyLevel = 2;
    FlashMessageData = 0;
    xReQuantizeMelodyIfNeeded();
    LoadStyle("JVSWING");
    SongQuantizeMelodyLevel = 0;
    xReQuantizeMelodyIfNeeded();
    EXPECT_EQ(Stamps(kMelody), (std::vector<int32_t>{960, 1020, 1080, 1140, 1200}));
    EXPECT_EQ(FlashMessageData, 0);
    EXPECT_TRUE(MelodyIsStraight);
}

// Two bars of 4/4 from tick 480: a note 5 ticks early is kept at the start
// (early notes allowed up to 10 ticks), a note held past the two bars ends
// at the two-bar line, and a note after the two bars is not taken.
TEST_F(RequantiseTest, ACaptureTakesTwoBarsWithTheirNoteOffs) {
    StyleBeats = 4;
    JVWI->xImportEarlyNotes = 10;
    WriteTrack(kScratch, {{475, 100}, {600, 2000}, {1500, 60}});
    BU2ToTS(480);
    const auto& ts = *TS;
    EXPECT_EQ(ts[0].Data[0], 0xF9);
    EXPECT_EQ(ts[0].Stamp, 480);
    EXPECT_EQ(ts[1].Stamp, 960);
    struct Expected {
        int32_t stamp;
        uint8_t velocity;
    };
    // Captured stamps are moved on by two bars (960).
    const Expected expected[] = {{960, 90}, {960 + 100, 0}, {960 + 120, 90}, {960 + 960, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ts[2 + i].Data[0], 0x90);
        EXPECT_EQ(ts[2 + i].Stamp, expected[i].stamp);
        EXPECT_EQ(ts[2 + i].Data[2], expected[i].velocity);
    }
    EXPECT_EQ(ts[6].Data[0], 0xF9);
    EXPECT_EQ(ts[7].Data[0], 0xFC);
    EXPECT_EQ(ts[7].Stamp, 1920);
    EXPECT_EQ(StampCount, 7);
}

}  // namespace
