// The compact chart's tables: which played bars it shows, the symbols at each
// bar and the chart bar of every played bar, for plain forms, repeats,
// endings, D.S./D.C. jumps and tags.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "song/timeline/bar_includes.h"
#include "song/timeline/chord_timeline.h"
#include "support/chords_fixture.h"

namespace {

class BarIncludesTest : public ChordsTest {
  protected:
    void Song(int begin, int end, int choruses) {
        SongChorusBegin = static_cast<uint8_t>(begin);
        SongChorusEnd = static_cast<uint8_t>(end);
        SongTotalChoruses = static_cast<uint8_t>(choruses);
        StyleBeats = 4;
        TypeBars(1, {"C"});
    }
    TRepeat& Add(uint8_t type) {
        TRepeat& r = Repeats[RepeatsHead++];
        std::memset(&r, 0, sizeof r);
        r.RepeatType = type;
        r.NumberOfRepeats = 2;
        return r;
    }
    std::vector<int> Includes(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i)
            v.push_back(BarIncludes[i]);
        return v;
    }
    std::vector<int> Chart(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i)
            v.push_back(FakeSheetBar[i]);
        return v;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i)
            r.push_back(i);
        return r;
    }
};

TEST_F(BarIncludesTest, OneChorusNoRecords) {
    Song(1, 8, 1);
    AssignRCChords();
    EXPECT_EQ(Includes(1, 8), std::vector<int>(8, 1));
    EXPECT_EQ(Includes(9, 10), (std::vector<int>{0, 0}));
    EXPECT_EQ(Chart(1, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
    JVWI->FakeSheetIncludeEnding = true;
    AssignRCChords();
    EXPECT_EQ(Includes(9, 10), (std::vector<int>{1, 1}));
    EXPECT_EQ(Chart(9, 10), (std::vector<int>{9, 10}));
    EXPECT_EQ(BarSymbols[1].RepeatBegin, 0);
}

TEST_F(BarIncludesTest, ThreeChorusesFoldOntoTheFirst) {
    Song(3, 10, 3);
    AssignRCChords();
    EXPECT_EQ(BarSymbols[3].RepeatBegin, 1);
    EXPECT_EQ(BarSymbols[10].RepeatEnd, 1);
    EXPECT_EQ(Includes(1, 10), std::vector<int>(10, 1));
    EXPECT_EQ(Includes(11, 26), std::vector<int>(16, 0));
    EXPECT_EQ(Chart(11, 18), Range(3, 10));
    EXPECT_EQ(Chart(19, 26), Range(3, 10));
}

TEST_F(BarIncludesTest, RepeatOfFourBarsPlayedThreeTimes) {
    Song(1, 16, 1);
    TRepeat& r = Add(1);
    r.BeginBar = 1;
    r.NumberOfBarsToRepeat = 4;
    r.NumberOfRepeats = 3;
    AssignRCChords();
    EXPECT_EQ(Includes(5, 12), std::vector<int>(8, -1));
    EXPECT_EQ(BarSymbols[1].RepeatBegin, 1);
    EXPECT_EQ(BarSymbols[4].RepeatEnd, 3);
    EXPECT_EQ(Chart(5, 12), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    EXPECT_EQ(Chart(13, 16), Range(13, 16));
}

TEST_F(BarIncludesTest, FirstAndSecondEndings) {
    Song(1, 16, 1);
    TRepeat& r = Add(2);
    r.BeginBar = 1;
    r.EndingBeginsAt = 7;
    r.FirstEndingLastsForNumBars = 2;
    AssignRCChords();
    EXPECT_EQ(Includes(9, 14), std::vector<int>(6, -1));
    EXPECT_EQ(Chart(9, 14), Range(1, 6));
    EXPECT_EQ(BarSymbols[7].EndingNumber, 1);
    EXPECT_EQ(BarSymbols[15].EndingNumber, 2);
    EXPECT_EQ(BarSymbols[8].RepeatEnd, 1);
    EXPECT_EQ(RepeatData.PreEndingLength, 6);
    EXPECT_EQ(RepeatData.SecondEndingExclude, 9);
}

TEST_F(BarIncludesTest, ThreeEndings) {
    Song(1, 24, 1);
    TRepeat& r = Add(2);
    r.BeginBar = 1;
    r.EndingBeginsAt = 5;
    r.FirstSecondEndingsType = 1;
    r.FirstEndingLastsForNumBars = 2;
    r.SecondEndingLastsForNumBars = 1;
    AssignRCChords();
    // Body 1-4, ending 5-6, body 7-10, ending 11, body 12-15, ending 16.
    EXPECT_EQ(Includes(7, 10), std::vector<int>(4, -1));
    EXPECT_EQ(Includes(12, 15), std::vector<int>(4, -1));
    EXPECT_EQ(BarSymbols[11].EndingNumber, 2);
    EXPECT_EQ(BarSymbols[16].EndingNumber, 3);
    EXPECT_EQ(Chart(12, 15), Range(1, 4));
}

TEST_F(BarIncludesTest, DalSegnoAlCoda) {
    Song(1, 30, 1);
    TRepeat& r = Add(5);
    r.SignAtBarNumber = 5;
    r.GoToCodaAtBarNumber = 12;
    r.DSDCAfterBarNumber = 16;
    AssignRCChords();
    EXPECT_EQ(Includes(17, 24), std::vector<int>(8, -1));
    EXPECT_EQ(Chart(17, 24), Range(5, 12));
    EXPECT_EQ(BarSymbols[5].Sign, 1);
    EXPECT_EQ(BarSymbols[16].DSAlCoda, 1);
    EXPECT_EQ(BarSymbols[12].GoToCodaBug, 1);
    EXPECT_EQ(BarSymbols[25].CodaBug, 1);
    EXPECT_EQ(BarSymbols[25].LineBreak, 2);
}

TEST_F(BarIncludesTest, DaCapoAlFineShowsTheFineAtEveryChorusEnd) {
    Song(1, 12, 2);
    TRepeat& r = Add(4);
    r.DSDCAfterBarNumber = 8;
    r.FineAtBarNumber = 4;
    r.NumberOfBarsAfterDSDCToFine = 4;
    AssignRCChords();
    EXPECT_EQ(Includes(9, 12), std::vector<int>(4, -1));
    EXPECT_EQ(BarSymbols[8].DCAlFine, 1);
    EXPECT_EQ(BarSymbols[4].Fine, 1);
    // The last bars of each chorus show on the bars that lead to the Fine.
    EXPECT_EQ(Chart(9, 12), Range(1, 4));
    EXPECT_EQ(Chart(21, 24), Range(1, 4));
}

TEST_F(BarIncludesTest, TagAndDaCapoAlCodaNumberTheirCodas) {
    Song(1, 8, 2);
    SongTagExists = true;
    SongTagJump = 6;
    SongTagBegin = 9;
    SongTagEnd = 12;
    TRepeat& r = Add(3);
    r.BeginBar = 1;
    r.DSDCAfterBarNumber = 4;
    r.GoToCodaAtBarNumber = 2;
    AssignRCChords();
    // Played: chorus 1 (1-8), the last chorus to the jump (9-14), the tag (15-18).
    EXPECT_EQ(Includes(9, 14), std::vector<int>(6, 0));
    EXPECT_EQ(Includes(15, 18), std::vector<int>(4, 1));
    EXPECT_EQ(BarSymbols[15].TagCodaBugNotationOnly, 1);
    EXPECT_EQ(BarSymbols[15].LineBreak, 2);
    EXPECT_EQ(BarSymbols[9].TagCodaBugChordSheetOnly, 1);
    EXPECT_EQ(BarSymbols[6].GoToCodaBug, 1);
    EXPECT_EQ(BarSymbols[4].DCAlCoda, 2);
    EXPECT_EQ(BarSymbols[2].GoToCodaBug, 2);
    EXPECT_EQ(BarSymbols[7].CodaBug, 2);
    EXPECT_EQ(Chart(15, 18), Range(9, 12));
    // Bars 5-6 are the D.C.'s copy of bars 1-2, in both choruses.
    EXPECT_EQ(Includes(5, 6), (std::vector<int>{-1, -1}));
    EXPECT_EQ(Chart(1, 8), (std::vector<int>{1, 2, 3, 4, 1, 2, 7, 8}));
    EXPECT_EQ(Chart(9, 14), (std::vector<int>{1, 2, 3, 4, 1, 2}));
}

TEST_F(BarIncludesTest, RecordsBeyondTheTablesWriteNothing) {
    Song(1, 8, 1);
    TRepeat& r = Add(1);
    r.BeginBar = 3000;
    r.NumberOfBarsToRepeat = 30000;
    r.NumberOfRepeats = 30000;
    TRepeat& s = Add(5);
    s.SignAtBarNumber = -20000;
    s.GoToCodaAtBarNumber = 30000;
    s.DSDCAfterBarNumber = 1990;
    AssignRCChords();
    EXPECT_EQ(Includes(1, 8), std::vector<int>(8, 1));
    EXPECT_EQ(Chart(1, 8), Range(1, 8));
}

TEST_F(BarIncludesTest, LyricRowsUnderAChartBar) {
    Song(1, 8, 3);
    AssignRCChords();
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 1, true, true), 1);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 2, true, true), 11);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 3, true, true), 19);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 4, true, true), 0);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 2, true, false), 0);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(9, 2, true, true), 0);
}

TEST_F(BarIncludesTest, WipeIncludesKeepsToTheTable) {
    WipeIncludes(1999, 3000);
    EXPECT_EQ(BarIncludes[2000], -1);
    WipeIncludes(5, 4);
    EXPECT_EQ(BarIncludes[5], 0);
}

}  // namespace
