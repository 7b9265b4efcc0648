// The song's ending set-up, low-note fixes and the comping parts' state.
#include <gtest/gtest.h>

#include "arrange/song_ending.h"
#include "arrange/style_file/style_storage.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

class SongEndingTest : public StyleTest {};

// EndingBar is the bar after the tag's end when a tag exists, and otherwise the bar after the
// chorus end: 12 gives 13, and 16 gives 17.
TEST_F(SongEndingTest, ASongEndsAfterItsTagOrItsChorus) {
    SongChorusEnd = 12;
    SongTagExists = false;
    EXPECT_EQ(EndingBar(), 13);
    SongTagExists = true;
    SongTagBegin = 13;
    SongTagEnd = 16;
    EXPECT_EQ(EndingBar(), 17);
}

// A four-beat bar after the last bar, with no rest and no ending pattern, gets a made-up ending.
// Each later change on its own stops this: a rest byte in bar 9, a location in row 12, or bar 10
// in 3/4.
TEST_F(SongEndingTest, AStyleWithoutEndingPatternsGetsAMadeUpEnding) {
    Shared->RCTotalBarsSmall = 8;
    Shared->RCTimeSig[9] = Shared->RCTimeSig[10] = 4;
    StyleBeats = 4;
    EXPECT_TRUE(SyntheticEnding());
    Shared->xRCRestNumber[9][1] = 0x20;
    EXPECT_FALSE(SyntheticEnding());
    Shared->xRCRestNumber[9][1] = 0;
    SV->Location[12][0] = 1;
    EXPECT_FALSE(SyntheticEnding());
    SV->Location[12][0] = 0;
    Shared->RCTimeSig[10] = 3;
    EXPECT_FALSE(SyntheticEnding());
}

// With a low limit of 40, note 28 rises one octave to 40. Note 45 is already above the limit and
// is left alone, and the test expects note 10 to stay as it is.
TEST_F(SongEndingTest, LowBassNotesMoveUpByOctaves) {
    SV->xNewInstrumentNumber[1] = 34;
    JVWI->xBassPartLowNote = 40;
    TTrack& bass = *Tr[0];
    bass.PrepareTrackToCompose();
    bass.AppendThisEv(960, 0x90, 28, 100, 100);
    bass.AppendThisEv(1080, 0x90, 10, 100, 100);
    bass.AppendThisEv(1200, 0x90, 45, 100, 100);
    bass.FinishTrackCompose();
    FixLowBassNotesInTrack();
    ASSERT_EQ(bass.PlayEvCount, 3);
    BigEvent ev{};
    bass.ReadEvt(ev, 0);
    EXPECT_EQ(ev.Data[1], 40);
    bass.ReadEvt(ev, 1);
    EXPECT_EQ(ev.Data[1], 10);
    bass.ReadEvt(ev, 2);
    EXPECT_EQ(ev.Data[1], 45);
}

// Guitar notes move up by whole octaves: 20 rises two octaves to 44, and 30 rises one octave to
// 42.
TEST_F(SongEndingTest, LowGuitarNotesMoveUp) {
    SV->xNewInstrumentNumber[4] = 26;  // guitar: comping part 1
    SSRow = 23;
    KompNumber = 1;
    TTrack& guitar = *Tr[3];
    guitar.PrepareTrackToCompose();
    SCStartHead[1] = 0;
    guitar.AppendThisEv(960, 0x90, 20, 90, 100);
    guitar.AppendThisEv(960, 0x90, 30, 90, 100);
    FixLowGuitarNotes();
    BigEvent ev{};
    guitar.ReadEvt(ev, 0);
    EXPECT_EQ(ev.Data[1], 44);
    guitar.ReadEvt(ev, 1);
    EXPECT_EQ(ev.Data[1], 42);
}

// The threshold is the low note plus 24, here 44. From 52 up the chance is certain, at 50 it is
// about half, and at 46 it is about a tenth. Below 44 it never happens, and an instrument number
// of 1 for this part never transposes.
TEST_F(SongEndingTest, OctaveDownChancesByTheLowestNote) {
    SV->xNewInstrumentNumber[1] = 34;
    JVWI->xBassPartLowNote = 20;  // the pattern may go down when its lowest note is 44 or more
    int hits = 0;
    for (int i = 0; i < 1000; ++i)
        hits += ThisTimeLowNoteTranspose(52) ? 1 : 0;
    EXPECT_EQ(hits, 1000);  // 100 % from 52 on
    hits = 0;
    for (int i = 0; i < 2000; ++i)
        hits += ThisTimeLowNoteTranspose(50) ? 1 : 0;
    EXPECT_NEAR(hits, 1000, 120);  // 50 %
    hits = 0;
    for (int i = 0; i < 2000; ++i)
        hits += ThisTimeLowNoteTranspose(46) ? 1 : 0;
    EXPECT_NEAR(hits, 200, 60);                  // 10 %
    EXPECT_FALSE(ThisTimeLowNoteTranspose(43));  // below 20 + 24 never
    SV->xNewInstrumentNumber[1] = 1;
    EXPECT_FALSE(ThisTimeLowNoteTranspose(60));
}

TEST_F(SongEndingTest, CustomDrumKits) {
    InstallCustomDrums();
    EXPECT_EQ(SDNoteNum[0], 36);
    EXPECT_EQ(SDNoteNum[17], 69);
    SV->FillerTo4K[36] = '$';
    SV->FillerTo4K[37] = 5;
    NV2->GMDrumMap[5] = 35;
    NV2->drumkit[35] = 0;  // the synth keeps the note
    InstallCustomDrums();
    EXPECT_EQ(SDNoteNum[0], 35);
}

// The running statuses are 0x90 plus the channel minus one, so channel 3 gives 0x92 and channel 7
// gives 0x96.
TEST_F(SongEndingTest, CompingStateBeforePlay) {
    Tr[2]->Chan = 3;
    Tr[3]->Chan = 7;
    KompWait = 5;
    InitializeKompVariablesPriorToPlay();
    EXPECT_EQ(NewPianoRunningStatus, 0x92);
    EXPECT_EQ(NewGuitRunningStatus, 0x96);
    EXPECT_EQ(KompWait, 0);
    EXPECT_TRUE(KompOn[0]);
    EXPECT_EQ(KompEndingLocation(5), 0);
}

}  // namespace
