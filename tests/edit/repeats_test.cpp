// Repeat records: passes, sources and targets, conflicts, chord agreement,
// creating the copies, the default record and following bar operations.
#include <gtest/gtest.h>

#include <cstring>

#include "edit/repeats.h"
#include "support/chords_fixture.h"

namespace {

// Builds on the chords fixture, so TypeBars and the song's chord tables are available to the copy
// tests.
class RepeatsTest : public ChordsTest {
  protected:
    // Zeroes every field before setting the type, so any field a test leaves unset reads as 0.
    // NumberOfRepeats 2 gives one copy pass, as TRepeatIterations shows below.
    static TRepeat Make(uint8_t type) {
        TRepeat r;
        std::memset(&r, 0, sizeof r);
        r.RepeatType = type;
        r.NumberOfRepeats = 2;
        return r;
    }
    // For an endings record, the source runs from begin up to the bar before endingAt, so
    // Endings(1, 7, 2) has the six source bars 1 to 6.
    static TRepeat Endings(int begin, int endingAt, int first) {
        TRepeat r = Make(kEndings);
        r.BeginBar = int16_t(begin);
        r.EndingBeginsAt = int16_t(endingAt);
        r.FirstEndingLastsForNumBars = int16_t(first);
        return r;
    }
};

TEST_F(RepeatsTest, PassesSourcesAndTargets) {
    TRepeat plain = Make(kRepeat);
    plain.BeginBar = 1;
    plain.NumberOfBarsToRepeat = 4;
    plain.NumberOfRepeats = 1;
    // One repeat gives zero passes, so the record conflicts with no bar and does not count as
    // within range.
    EXPECT_EQ(TRepeatIterations(plain), 0);
    EXPECT_FALSE(TRepeatConflictsWithBar(plain, 5, true, true));
    EXPECT_FALSE(IsRepeatWithinRange(plain, 1, 255));
    EXPECT_TRUE(TRepeatSourceMatchesTargets(plain, true, true, true));

    const TRepeat e = Endings(1, 7, 2);
    int32_t begin = 0, total = 0, target = 0;
    ASSERT_TRUE(TRepeatSourceBars(e, begin, total));
    EXPECT_EQ(begin, 1);
    EXPECT_EQ(total, 6);
    EXPECT_EQ(TRepeatIterations(e), 1);
    ASSERT_TRUE(TRepeatTargetBars(e, target, 1));
    // The copy starts after the two-bar first ending: 7 + 2 = 9.
    EXPECT_EQ(target, 9);
    EXPECT_FALSE(TRepeatTargetBars(e, target, 2));
    // The six copied bars starting at 9 end at 14, the smallest chorus end that holds them; bar 15
    // lies past them.
    EXPECT_EQ(TRepeatMinSongChorusEnd(e), 14);
    EXPECT_TRUE(TRepeatConflictsWithBar(e, 14, false, true));
    EXPECT_FALSE(TRepeatConflictsWithBar(e, 15, true, true));
    EXPECT_TRUE(IsRepeatWithinRange(e, 1, 255));

    TRepeat four = Endings(1, 5, 2);
    four.FirstSecondEndingsType = 2;
    four.SecondEndingLastsForNumBars = 1;
    four.ThirdEndingLastsForNumBars = 3;
    // Type 2 with a third ending length gives three passes.
    EXPECT_EQ(TRepeatIterations(four), 3);
    ASSERT_TRUE(TRepeatTargetBars(four, target, 3));
    // The sum is the ending start 5, the first ending 2, the four source bars 1 to 4, the second
    // ending 1, the source again and the third ending 3, giving bar 19.
    EXPECT_EQ(target, 5 + 2 + 4 + 1 + 4 + 3);
    EXPECT_FALSE(TRepeatTargetBars(four, target, 4));

    TRepeat ds = Make(kDSAlCoda);
    ds.SignAtBarNumber = 5;
    ds.GoToCodaAtBarNumber = 12;
    ds.DSDCAfterBarNumber = 16;
    ASSERT_TRUE(TRepeatSourceBars(ds, begin, total));
    EXPECT_EQ(begin, 5);
    // The source runs from the sign at 5 to the coda jump at 12, which is eight bars.
    EXPECT_EQ(total, 8);
    ASSERT_TRUE(TRepeatTargetBars(ds, target, 1));
    // The copy follows the D.S. bar 16, and 17 + 8 - 1 = 24 is the chorus end it needs.
    EXPECT_EQ(target, 17);
    EXPECT_FALSE(TRepeatTargetBars(ds, target, 2));
    EXPECT_EQ(TRepeatMinSongChorusEnd(ds), 24);

    TRepeat unknown = Make(9);
    // An unknown type has no passes and no source, yet it still passes the range check.
    EXPECT_EQ(TRepeatIterations(unknown), 0);
    EXPECT_FALSE(TRepeatSourceBars(unknown, begin, total));
    EXPECT_TRUE(IsRepeatWithinRange(unknown, 1, 255));
    TRepeat late = Endings(250, 254, 2);
    // With the ending at 254 and a two-bar first ending, the copy would lie past bar 255, so the
    // range check fails.
    EXPECT_FALSE(IsRepeatWithinRange(late, 1, 255));
}

TEST_F(RepeatsTest, ConflictsBetweenRecords) {
    TRepeat a = Make(kRepeat);
    a.BeginBar = 1;
    a.NumberOfBarsToRepeat = 4;
    const TRepeat b = Endings(5, 9, 2);
    EXPECT_TRUE(TRepeatConflictsWithRepeat(a, b, false, true, true, false));  // 5-8 vs 5-8
    // The flags choose which parts are compared; with these flags the same two records do not
    // conflict.
    EXPECT_FALSE(TRepeatConflictsWithRepeat(a, b, true, false, true, true));
    TRepeat broken = a;
    broken.NumberOfBarsToRepeat = 0;
    // A record with no bars to repeat conflicts with nothing.
    EXPECT_FALSE(TRepeatConflictsWithRepeat(broken, b, true, true, true, true));
}

TEST_F(RepeatsTest, CopiesAndChordAgreement) {
    TypeBars(1, {"C", "F", "G7", "C"});
    SongChorusEnd = 8;
    TRepeat r = Make(kRepeat);
    r.BeginBar = 1;
    r.NumberOfBarsToRepeat = 4;
    // Before the copies exist, bars 5 to 8 are empty and the source does not match them.
    EXPECT_FALSE(TRepeatSourceMatchesTargets(r, false, false, false));
    ASSERT_TRUE(TRepeatCreateTargetBars(r, true, false));
    // Bar 7 receives the chord of bar 3, four bars earlier.
    EXPECT_EQ((*BarChordNum)[7][1], 64);
    EXPECT_TRUE(TRepeatSourceMatchesTargets(r, true, true, true));
    TypeBars(6, {"F..."});
    // Bar 6 now differs from its source, bar 2; only the check with the last flag set reports the
    // difference.
    EXPECT_FALSE(TRepeatSourceMatchesTargets(r, false, false, true));
    EXPECT_TRUE(TRepeatSourceMatchesTargets(r, false, false, false));
}

TEST_F(RepeatsTest, InsertingCopiesMovesTheRest) {
    TypeBars(1, {"C", "F", "G7", "C", "Am"});
    SongChorusBegin = 1;
    SongChorusEnd = 5;
    TRepeat r = Make(kRepeat);
    r.BeginBar = 1;
    r.NumberOfBarsToRepeat = 2;
    Repeats[0] = r;
    RepeatsHead = 1;
    // Bars 1 and 2 are repeated once, so the copy is inserted at bars 3 and 4 and every later bar
    // moves on by two.
    ASSERT_TRUE(TRepeatCreateTargetBars(r, true, true));
    EXPECT_EQ((*BarRootNum)[3][1], 1);  // the copy of bar 1
    EXPECT_EQ((*BarRootNum)[5][1], 8);  // G7 moved on by two bars
    EXPECT_EQ((*BarRootNum)[7][1], 10);
    // The chorus end moves with the bars, from 5 to 7.
    EXPECT_EQ(SongChorusEnd, 7);
    // Copies that would push the chorus past bar 255 change nothing.
    SongChorusEnd = 250;
    r.NumberOfBarsToRepeat = 10;
    // 250 + 10 goes past 255, so nothing changes and the call returns false.
    EXPECT_FALSE(TRepeatCreateTargetBars(r, true, true));
    EXPECT_EQ(SongChorusEnd, 250);
}

TEST_F(RepeatsTest, AlFineShortensTheChorus) {
    SongChorusEnd = 20;
    TRepeat r = Make(kDCAlFine);
    r.BeginBar = 1;
    r.FineAtBarNumber = 4;
    r.DSDCAfterBarNumber = 8;
    ASSERT_TRUE(TRepeatCreateTargetBars(r, true, false));
    // The eight bars up to the D.C., plus bars 1 to 4 again up to the fine, give 8 + 4 = 12.
    EXPECT_EQ(SongChorusEnd, 12);
}

TEST_F(RepeatsTest, DefaultRecord) {
    SongChorusBegin = 5;
    CurrBarNum = 12;
    TRepeat r;
    // With no active selection, the record spans from the chorus begin 5 to the current bar 12.
    // The ending is placed at 12 and the fine one bar later.
    MakeADefaultRepeat(r);
    EXPECT_EQ(r.RepeatType, kEndings);
    EXPECT_EQ(r.BeginBar, 5);
    EXPECT_EQ(r.NumberOfBarsToRepeat, 8);
    EXPECT_EQ(r.EndingBeginsAt, 12);
    EXPECT_EQ(r.FirstEndingLastsForNumBars, 2);
    EXPECT_EQ(r.SignAtBarNumber, 5);
    EXPECT_EQ(r.FineAtBarNumber, 13);
    EXPECT_EQ(r.GoToCodaAtBarNumber, 12);
    EXPECT_FALSE(ScrapActive);
    CurrBarNum = 2;
    // A displayed selection given end first, from 9 back to 6, turns ScrapActive on and sets the
    // values checked below.
    Scrap.Displayed = true;
    Scrap.BlackStart = 9;
    Scrap.BlackFinish = 6;
    MakeADefaultRepeat(r);
    EXPECT_TRUE(ScrapActive);
    EXPECT_EQ(r.BeginBar, 1);
    EXPECT_EQ(r.NumberOfBarsToRepeat, 4);
    EXPECT_EQ(r.EndingBeginsAt, 6);
    EXPECT_EQ(r.FirstEndingLastsForNumBars, 4);
    EXPECT_EQ(r.SignAtBarNumber, 1);
}

TEST_F(RepeatsTest, RecordsFollowBarOperations) {
    BlankRepeats();
    Repeats[0] = Endings(8, 9, 5);
    Repeats[1] = Make(kDSAlFine);
    Repeats[1].DSDCAfterBarNumber = 254;
    Repeats[1].SignAtBarNumber = 20;
    Repeats[1].FineAtBarNumber = 6;
    Repeats[1].NumberOfBarsAfterDSDCToFine = 5;
    RepeatsHead = 2;
    // Inserting four bars at 9 leaves begin bar 8 where it is, moves the ending from 9 to 13, and
    // caps the D.S. bar at 255 rather than 258.
    AdjustRepeatsForInsert(9, 4);
    EXPECT_EQ(Repeats[0].BeginBar, 8);
    EXPECT_EQ(Repeats[0].EndingBeginsAt, 13);
    EXPECT_EQ(Repeats[1].DSDCAfterBarNumber, 255);
    // The sign moved from 20 to 24 on insert and now drops to 22; the fine, which sat on deleted
    // bar 6, goes to 5.
    AdjustRepeatsForDelete(5, 2);  // bars 5 and 6 go
    EXPECT_EQ(Repeats[1].SignAtBarNumber, 22);
    EXPECT_EQ(Repeats[1].FineAtBarNumber, 5);
    // Shrinking halves counts and rounds down, so both the after-fine count and the first ending
    // go from 5 to 2.
    AdjustRepeatsForShrink();
    EXPECT_EQ(Repeats[0].BeginBar, 3);  // 6 -> 3
    EXPECT_EQ(Repeats[1].NumberOfBarsAfterDSDCToFine, 2);
    EXPECT_EQ(Repeats[0].FirstEndingLastsForNumBars, 2);
    Repeats[0].BeginBar = 3;
    Repeats[1].DSDCAfterBarNumber = 3;
    // Expanding doubles: begin bar 3 goes to 5, the first bar of its pair, while D.S. bar 3 goes
    // to 6, the last bar of its pair. The first ending grows from 2 to 4.
    AdjustRepeatsForExpand(1);
    EXPECT_EQ(Repeats[0].BeginBar, 5);
    EXPECT_EQ(Repeats[1].DSDCAfterBarNumber, 6);
    EXPECT_EQ(Repeats[0].FirstEndingLastsForNumBars, 4);
    Repeats[0].BeginBar = 5;
    AdjustRepeatsForExpand(9);
    EXPECT_EQ(Repeats[0].BeginBar, 1);
    AdjustRepeatsForCopy();
    // Clears the table and resets its head count.
    BlankRepeats();
    EXPECT_EQ(RepeatsHead, 0);
    EXPECT_EQ(Repeats[0].RepeatType, 0);
}

}  // namespace
