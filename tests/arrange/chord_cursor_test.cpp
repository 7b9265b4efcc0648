// The beat cursor, process numbers, tonic factors, the composed byte stream
// and the walking-bass interval functions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "arrange/chord_cursor.h"
#include "arrange/walking_bass.h"
#include "core/chord/chord_arrays.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

class ChordCursorTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        Shared->OverallTimeSigNumerator = 4;
        Shared->xAnyMeterChangesInThisSong = false;
        Shared->RCTotalBarsPlus = 12;
        for (int bar = 0; bar <= 20; ++bar) {
            Shared->RCTimeSig[bar] = 4;
            BarSequence()[bar] = static_cast<uint8_t>(bar);
        }
    }
};

TEST_F(ChordCursorTest, BarsAndBeatsOfTicks) {
    EXPECT_EQ(BarOfAnyTick(0, false), 0);
    EXPECT_EQ(gBeat, 1);
    EXPECT_EQ(BarOfAnyTick(959, false), 0);
    EXPECT_EQ(BarOfAnyTick(960, false), 1);
    EXPECT_EQ(gBeat, 1);
    EXPECT_EQ(BarOfAnyTick(LeadInTickLength() + 600, false), 2);
    EXPECT_EQ(gBeat, 2);
    Shared->xAnyMeterChangesInThisSong = true;
    Shared->RCTimeSig[1] = 5;
    EXPECT_EQ(BarOfAnyTick(960 + 480, false), 1);  // the fifth beat of bar 1
    EXPECT_EQ(gBeat, 1);                           // slots count modulo 4
    EXPECT_EQ(BarOfAnyTick(960 + 600 + 12 * 480, false), Shared->RCTotalBarsPlus + 1);
}

TEST_F(ChordCursorTest, CursorSlots) {
    BeatTotal = 7;
    EXPECT_EQ(Rnow(), 2);
    EXPECT_EQ(Bnow(), 3);
    EXPECT_EQ(TickOfAnyTick(250), 10);
}

TEST_F(ChordCursorTest, TheChordClassTable) {
    EXPECT_EQ(RCTypeTable()[1][5], 1);
    EXPECT_EQ(RCTypeTable()[19][0], 8);
    EXPECT_EQ(RCTypeTable()[64][0], 5);
    EXPECT_EQ(RCTypeTable()[64][1], 6);
    EXPECT_EQ(RCTypeTable()[130][3], 7);
    EXPECT_EQ(RCTypeTable()[250][0], 15);
    EXPECT_EQ(RCTypeTable()[200][0], 0);
}

TEST_F(ChordCursorTest, ProcessNumbersCountTheBeatsOfOneChord) {
    MaxBeatTotal = 48;
    // Bar 1 holds C for the whole bar, bar 2 changes on beat 3.
    for (int bar = 1; bar <= 3; ++bar) {
        for (int beat = 1; beat <= 4; ++beat)
            (*RCRoot)[bar][beat] = 1;
    }
    (*BarChordNum)[1][1] = 1;
    (*BarChordNum)[2][1] = 1;
    (*RCRoot)[2][3] = 5;
    (*BarChordNum)[2][3] = 16;
    (*RCRoot)[2][4] = 5;
    RCModeArray()[1] = 41;
    RCModeArray()[2] = 42;
    ThisRoot = 1;
    ThisSlash = 0;
    BeatTotal = 1;
    FindProcessNumber();
    EXPECT_EQ(ProcessNumber, 4);  // the chord is typed again on bar 2
    (*BarChordNum)[2][1] = 0;
    FindProcessNumber();
    EXPECT_EQ(ProcessNumber, 4);  // bar 2 changes on beat 3: not eight beats
    BeatTotal = 3;
    FindProcessNumber();
    EXPECT_EQ(ProcessNumber, 2);
    GetReducedProcessNumber();
    EXPECT_EQ(ReducedProcessNumber, 2);
    Shared->RCTimeSig[1] = 3;  // a 3/4 bar in a 4/4 style keeps one beat from slot 3
    GetReducedProcessNumber();
    EXPECT_EQ(ReducedProcessNumber, 1);
}

TEST_F(ChordCursorTest, TonicFactorsStayInTheBassOctave) {
    LowestStartNote = 45;
    for (int key = 0; key < 12; ++key) {
        for (int root = 0; root < 12; ++root) {
            TFactor = static_cast<uint8_t>(key);
            ThisRoot = root;
            GetTonicFactor();
            EXPECT_GE(TonicFactor, 45);
            EXPECT_LE(TonicFactor, 56);
            EXPECT_EQ(TonicFactor % 12, (key + root) % 12);
        }
    }
}

// The bass stream becomes events on track 0 as it is written.
TEST_F(ChordCursorTest, BassNotesAreClampedAndBecomeEvents) {
    TTrack& bass = *Tr[0];
    bass.PrepareTrackToCompose();
    bass.Chan = 1;
    BeatTotal = 1;
    TickTot = 0;
    Wait = 0;
    TonicFactor = 130;
    BassRunningStatus = 0;
    NewBassRunningStatus = 0x90;
    Note(12, 200, 120, 100);
    Note(-200, 80, 120, 100);
    bass.FinishTrackCompose();
    ASSERT_EQ(bass.PlayEvCount, 2);
    BigEvent ev{};
    bass.ReadEvt(ev, 0);
    EXPECT_EQ(ev.Data[1], 127);
    EXPECT_LE(ev.Data[2], 127);
    EXPECT_GT(ev.Data[2], 0);
    EXPECT_EQ(ev.Dur, 100);
    bass.ReadEvt(ev, 1);
    EXPECT_EQ(ev.Data[1], 0);
    EXPECT_EQ(ev.Stamp, 120);
}

// A note whose stream is already past its bar line (a step longer than what
// was left of the bar) ends at once instead of waiting for room that never
// comes; the child process is stopped by the alarm if it hangs.
TEST_F(ChordCursorTest, ANoteStartedPastTheBarLineEndsAtOnce) {
    TTrack& bass = *Tr[0];
    bass.PrepareTrackToCompose();
    bass.Chan = 1;
    BeatTotal = 1;
    BassRunningStatus = 0;
    NewBassRunningStatus = 0x90;
    for (int32_t dur : {100, 300}) {
        SCOPED_TRACE(dur);
        EXPECT_EXIT(
            {
                alarm(5);
                TickTot = 500;
                Wait = 0;
                Note(0, 80, dur + 20, dur);
                // No sounding time: only the gap after the note is added.
                std::exit(TickTot == 520 ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

class WalkingBassTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        BeatTotal = 1;
        BarSequence()[1] = 1;
        ThisChord = 1;
        ThisActualChord = 1;
        ThisRoot = 0;
        ThisSlash = 0;
    }
};

TEST_F(WalkingBassTest, TheFifthOfABeatWithoutAChordIsTheLastOneStated) {
    (*BarChordNum)[1][1] = 32;  // m7b5
    NV->FthStatus[32] = -1;
    EXPECT_EQ(fthA(), 6);
    BeatTotal = 2;  // nothing typed on beat 2
    EXPECT_EQ(fthA(), 6);
    EXPECT_EQ(fthB(), -6);
}

TEST_F(WalkingBassTest, ASlashChordWalksToItsBass) {
    ThisSlash = 4;
    TonicFactor = 48;
    NextTonicFactor = 41;
    EXPECT_EQ(BestFth(), 4);
}

TEST_F(WalkingBassTest, PedalNotesStayInTheirRange) {
    for (int slash = 0; slash < 12; ++slash) {
        for (int tonic = 45; tonic <= 56; ++tonic) {
            BassPedalSlash = static_cast<uint8_t>(slash);
            TonicFactor = tonic;
            // The low pedal lies in the octave below 52, the high one above it.
            EXPECT_GE(LowPedalx() + tonic, 40);
            EXPECT_LE(LowPedalx() + tonic, 51);
            EXPECT_EQ(HighPedalx(), LowPedalx() + 12);
        }
    }
}

TEST_F(WalkingBassTest, WalkingLinesLeadToTheNextBassNote) {
    (*BarChordNum)[1][1] = 1;
    for (int jump = -11; jump <= 11; ++jump) {
        ThisSlashJump = jump;
        for (int i = 0; i < 20; ++i) {
            Get3WalkingNotes();
            // The last note is never more than a fifth from the next bass note.
            EXPECT_LE(std::abs(BassN4 - jump), 7) << "jump " << jump;
        }
    }
    ThisSlashJump = 3;  // not in the walking table: half steps into the target
    WalkingChoiceZ = 0;
    GetTwoSixteenths(3);
    EXPECT_EQ(PN2, 2);
    EXPECT_EQ(PN1, 1);
}

}  // namespace
