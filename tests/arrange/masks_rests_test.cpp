// Mask bytes, push data, rests, shots and pushes.
#include <gtest/gtest.h>

#include "arrange/pattern_masks.h"
#include "arrange/rests_pushes.h"
#include "core/chord/chord_arrays.h"
#include "song/settings/style_option_bytes.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

class MasksTest : public StyleTest {};

TEST_F(MasksTest, MaskBytesComposeAndDecompose) {
    // 0x93 splits into a jump of -7 and a low nibble of 3, and CalculatedChordMask puts those two
    // values back into the same byte.
    SV->ChordMask[5][0] = 0x93;
    EXPECT_EQ(Jump(5, 0), -7);
    EXPECT_EQ(SV->ChordMask[5][0] & 15, 3);
    EXPECT_EQ(CalculatedChordMask(3, -7), 0x93);
    SSRow = 5;
    SSCol = 1;
    // With SSRow 5 and SSCol 1, the new byte is 0x35 while NewMask1 holds 0; setting its top bit
    // gives 0xB5, so an existing 0x80 bit is kept.
    EXPECT_EQ(CalculatedMask1(5, 3), 0x35);
    SV->NewMask1[5][1] = 0x80;
    EXPECT_EQ(CalculatedMask1(5, 3), 0xB5);
    // 0x83 holds bar 8 in the high nibble and beat 3 in the low nibble, as BarMask and BeatMask
    // read back.
    EXPECT_EQ(CalculatedBarBeatMask(8, 3, true), 0x83);
    SV->Mask[5][0] = 0x83;
    EXPECT_EQ(BarMask(5, 0), 8);
    EXPECT_EQ(BeatMask(5, 0), 3);
    // The same byte is stored in rows 2 and 5 but read differently by row: the live-drum fill type
    // is only seen in row 2, the half-octave flag in row 5.
    SV->NewMask2[2][0] = CalculatedMask2(1, 2);
    SV->NewMask2[5][0] = CalculatedMask2(1, 2);
    EXPECT_EQ(LiveDrumFillTypeMask(2, 0), 2);
    EXPECT_EQ(LiveDrumFillTypeMask(5, 0), 0);
    EXPECT_EQ(HalfOctaveMask(5, 0), 1);
}

TEST_F(MasksTest, PushDataAndDefaultAmounts) {
    // The stored percentage and ticks are read back through the bass location that
    // StorePushedBassData advanced.
    StorePushedBassData(0, 0, 40, 60);
    EXPECT_EQ(PushedPercentage(NV3->SB.NextLocation), 40);
    EXPECT_EQ(PushedTicks(NV3->SB.NextLocation), 60);
    // Straight styles push 60 ticks at tempo 100 and above and 30 below it; other styles push 35.
    F4StyleIsStraight = true;
    SongNewTempo = 100;
    EXPECT_EQ(DefaultPushedAmount(), 60);
    SongNewTempo = 99;
    EXPECT_EQ(DefaultPushedAmount(), 30);
    F4StyleIsStraight = false;
    EXPECT_EQ(DefaultPushedAmount(), 35);
}

TEST_F(MasksTest, PushingMovesTheChordEarlier) {
    TTrack& piano = *Tr[2];
    piano.PrepareTrackToCompose();
    piano.AppendThisEv(960, 0x90, 60, 80, 200);   // sounds into the push
    piano.AppendThisEv(1100, 0x90, 62, 80, 20);   // just before the chord
    piano.AppendThisEv(1200, 0x90, 64, 90, 100);  // the chord
    piano.FinishTrackCompose();
    piano.xPlayHd = piano.PlayEvCount;
    F4StyleIsStraight = true;
    Shared->OverallTimeSigNumerator = 4;
    // A push at tick 975 leaves the chord at 1200 untouched.
    PushTheTrack(2, 975, 60);  // at the count-in's end nothing moves
    BigEvent ev{};
    piano.ReadEvt(ev, 2);
    EXPECT_EQ(ev.Stamp, 1200);
    // A 60-tick push moves the chord from 1200 to 1140, and its duration becomes 158.
    PushTheTrack(2, 1200, 60);
    piano.ReadEvt(ev, 2);
    EXPECT_EQ(ev.Stamp, 1140);
    EXPECT_EQ(ev.Dur, 158);
    // The note just before the chord lands 40 ticks before the pushed chord and is silenced with
    // velocity 0.
    piano.ReadEvt(ev, 1);
    EXPECT_EQ(ev.Stamp, 1200 - 60 - 40);
    EXPECT_EQ(ev.Data[2], 0);
    // The note that sounded into the push is shortened to end 10 ticks before the pushed chord.
    piano.ReadEvt(ev, 0);
    EXPECT_EQ(ev.Stamp + ev.Dur, 1200 - 60 - 10);
}

class RestsTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        ThisBarNum = 1;
        SongTotalChoruses = 1;
        SongChorusBegin = 1;
        SongChorusEnd = 8;
    }
};

TEST_F(RestsTest, RestCodesByTrack) {
    struct Case {
        uint8_t code;
        uint8_t types[5];  // tracks 0..4
    };
    const Case cases[] = {
        {0x82, {2, 1, 2, 2, 2}}, {0x80, {2, 2, 2, 2, 2}}, {0xA2, {2, 2, 2, 2, 2}},
        {0x21, {2, 0, 0, 0, 0}}, {0x05, {1, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The rest code sits at bar 1, beat 2, and is read back per track; the table gives the
        // type each of tracks 0 to 4 expects.
        Shared->xRCRestNumber[1][2] = c.code;
        for (int tk = 0; tk < 5; ++tk) {
            EXPECT_EQ(TrackGetRestTypeForBarBeat(tk, 1, 2), c.types[tk])
                << std::hex << int(c.code) << " track " << tk;
        }
        // Track 7 gets no rest type for any of these codes.
        EXPECT_EQ(TrackGetRestTypeForBarBeat(7, 1, 2), 0);
    }
    // With rests switched off, the same code gives track 0 no rest.
    JVWI->AllowAnyRests = false;
    EXPECT_EQ(TrackGetRestTypeForBarBeat(0, 1, 2), 0);
}

TEST_F(RestsTest, SongPushAmounts) {
    F4StyleIsStraight = true;
    // Straight styles give 60 ticks for push type 1 and 30 for type 2; other styles give 35 for
    // both, and type 0 is no push.
    EXPECT_EQ(SongPushAmount(1), 60);
    EXPECT_EQ(SongPushAmount(2), 30);
    F4StyleIsStraight = false;
    EXPECT_EQ(SongPushAmount(1), 35);
    EXPECT_EQ(SongPushAmount(2), 35);
    EXPECT_EQ(SongPushAmount(0), 0);
    // Marking bar 1, beat 3, as a push gives the non-straight amount of 35.
    BarSequence()[1] = 1;
    (*SongPushes)[1][3] = 1;
    EXPECT_EQ(SongIsPushedAmountForBarBeat(1, 3), 35);
    JVWI->AllowAnyPushes = false;
    EXPECT_EQ(SongIsPushedAmountForBarBeat(1, 3), 0);
    // A synthetic ending at bar 2 pushes beat 3 even with pushes switched off.
    SyntheticEndingBarNum = 2;  // the synthetic ending pushes beat 3 anyway
    EXPECT_EQ(SongIsPushedAmountForBarBeat(1, 3), 35);
}

TEST_F(RestsTest, ASongPushIsRefusedInMiddleChorusesWhenSwitchedOff) {
    // With three choruses of bars 1 to 8, bar 10 lies in a middle chorus; it is refused only with
    // a second argument of 1, while bar 3 in the first chorus is allowed.
    SongTotalChoruses = 3;
    SongVaryMiddleStyle = false;
    AllowPushesInMiddleChoruses = false;
    EXPECT_FALSE(PushIsAllowable(10, 1));
    EXPECT_TRUE(PushIsAllowable(10, 0));
    EXPECT_TRUE(PushIsAllowable(3, 1));
}

TEST_F(RestsTest, TheSyntheticEndingShootsAndRests) {
    SyntheticEndingBarNum = 2;
    StyleBeats = 4;
    // In 4/4, beat 3 of the synthetic ending gets rest type 1 and beat 4 type 2; in 3/4 they move
    // to beats 1 and 2.
    EXPECT_EQ(GetRestType(3), 1);
    EXPECT_EQ(GetRestType(4), 2);
    EXPECT_EQ(GetRestType(1), 0);
    StyleBeats = 3;
    EXPECT_EQ(GetRestType(1), 1);
    EXPECT_EQ(GetRestType(2), 2);
}

TEST_F(RestsTest, DrumPushAndShotNotes) {
    // The shot and push notes come from the factory drum note numbers at indexes 1 and 2.
    EXPECT_EQ(GetDrumShotNoteNum(), NewVar2->FactorySDNoteNum[1]);
    EXPECT_EQ(GetDrumPushNoteNum(), NewVar2->FactorySDNoteNum[2]);
    EXPECT_EQ(GetDrumPushVelocity(), 110);
    // Style byte 28 set to 0 makes the shot note 0.
    StoreStyleByte(28, 0);
    EXPECT_EQ(GetDrumShotNoteNum(), 0);
}

}  // namespace
