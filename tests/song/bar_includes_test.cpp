// The compact chart's tables: which played bars it shows, the symbols at each
// bar and the chart bar of every played bar, for plain forms, repeats,
// endings, D.S./D.C. jumps and tags.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "song/timeline/bar_includes.h"
#include "song/timeline/chord_timeline.h"
#include "support/chords_fixture.h"

namespace {

// Inclusive at both ends; empty when from is greater than to.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}

class BarIncludesTest : public ChordsTest {
  protected:
    // Sets the chorus bars and count through the shared globals, with four beats per bar; the
    // uint8_t casts make values above 255 wrap.
    void Song(int begin, int end, int choruses) {
        SongChorusBegin = static_cast<uint8_t>(begin);
        SongChorusEnd = static_cast<uint8_t>(end);
        SongTotalChoruses = static_cast<uint8_t>(choruses);
        StyleBeats = 4;
        TypeBars(1, {"C"});
    }
    // Fills the next free slot of Repeats and advances RepeatsHead. The slot is zeroed first, so
    // fields a case does not set read as 0, and NumberOfRepeats starts at 2.
    TRepeat& Add(uint8_t type) {
        TRepeat& r = Repeats[RepeatsHead++];
        std::memset(&r, 0, sizeof r);
        r.RepeatType = type;
        r.NumberOfRepeats = 2;
        return r;
    }
    // Reads BarIncludes for bars from to to, both included; Chart does the same for FakeSheetBar.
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
};

TEST_F(BarIncludesTest, OneChorusNoRecords) {
    // One chorus of bars 1-8: each bar is shown (1) and charted as itself. The two bars after it
    // are neither shown nor charted until FakeSheetIncludeEnding adds them.
    Song(1, 8, 1);
    AssignRCChords();
    EXPECT_EQ(Includes(1, 8), std::vector<int>(8, 1));
    EXPECT_EQ(Includes(9, 10), (std::vector<int>{0, 0}));
    EXPECT_EQ(Chart(1, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
    JVWI->FakeSheetIncludeEnding = true;
    AssignRCChords();
    EXPECT_EQ(Includes(9, 10), (std::vector<int>{1, 1}));
    EXPECT_EQ(Chart(9, 10), (std::vector<int>{9, 10}));
    // A single chorus gets no repeat-begin sign.
    EXPECT_EQ(BarSymbols[1].RepeatBegin, 0);
}

// One form of the song with at most one repeat record, and what the tables
// must show for it.
struct FormCase {
    const char* name;
    int begin, end, choruses;
    uint8_t repeatType;  // 0: no repeat record
    // Pointer-to-member and value pairs, written into the repeat record one by one.
    std::vector<std::pair<int16_t TRepeat::*, int16_t>> repeat;
    std::vector<std::pair<int, std::vector<int>>> includes;            // first bar, values
    std::vector<std::pair<int, std::vector<int>>> chart;               // first bar, chart bars
    std::vector<std::tuple<int, uint8_t TBarSymbol::*, int>> symbols;  // bar, field, value
};

std::vector<int> Same(int count, int value) {
    return std::vector<int>(size_t(count), value);
}

// In ThreeChorusesFoldOntoTheFirst, chorus bars 3-10 are played three times. Played bars 1-10 are
// shown (1) and the later 16 are not (0); played bars 11-18 and 19-26 chart onto bars 3-10. In
// RepeatOfFourBarsPlayedThreeTimes, played bars 5-12 are the second and third pass of bars 1-4.
// They are marked -1 and charted back onto 1-4, while 13-16 chart onto themselves. The repeat end
// at bar 4 carries the count 3.
const FormCase kForms[] = {
    {"ThreeChorusesFoldOntoTheFirst",
     3,
     10,
     3,
     0,
     {},
     {{1, Same(10, 1)}, {11, Same(16, 0)}},
     {{11, Range(3, 10)}, {19, Range(3, 10)}},
     {{3, &TBarSymbol::RepeatBegin, 1}, {10, &TBarSymbol::RepeatEnd, 1}}},
    {"RepeatOfFourBarsPlayedThreeTimes",
     1,
     16,
     1,
     1,
     {{&TRepeat::BeginBar, 1}, {&TRepeat::NumberOfBarsToRepeat, 4}, {&TRepeat::NumberOfRepeats, 3}},
     {{5, Same(8, -1)}},
     {{5, {1, 2, 3, 4, 1, 2, 3, 4}}, {13, Range(13, 16)}},
     {{1, &TBarSymbol::RepeatBegin, 1}, {4, &TBarSymbol::RepeatEnd, 3}}},
    {"FirstAndSecondEndings",
     1,
     16,
     1,
     2,
     {{&TRepeat::BeginBar, 1},
      {&TRepeat::EndingBeginsAt, 7},
      {&TRepeat::FirstEndingLastsForNumBars, 2}},
     {{9, Same(6, -1)}},
     {{9, Range(1, 6)}},
     {{7, &TBarSymbol::EndingNumber, 1},
      {15, &TBarSymbol::EndingNumber, 2},
      {8, &TBarSymbol::RepeatEnd, 1}}},
    // Body 1-4, ending 5-6, body 7-10, ending 11, body 12-15, ending 16.
    {"ThreeEndings",
     1,
     24,
     1,
     2,
     {{&TRepeat::BeginBar, 1},
      {&TRepeat::EndingBeginsAt, 5},
      {&TRepeat::FirstSecondEndingsType, 1},
      {&TRepeat::FirstEndingLastsForNumBars, 2},
      {&TRepeat::SecondEndingLastsForNumBars, 1}},
     {{7, Same(4, -1)}, {12, Same(4, -1)}},
     {{12, Range(1, 4)}},
     {{11, &TBarSymbol::EndingNumber, 2}, {16, &TBarSymbol::EndingNumber, 3}}},
    {"DalSegnoAlCoda",
     1,
     30,
     1,
     5,
     {{&TRepeat::SignAtBarNumber, 5},
      {&TRepeat::GoToCodaAtBarNumber, 12},
      {&TRepeat::DSDCAfterBarNumber, 16}},
     {{17, Same(8, -1)}},
     {{17, Range(5, 12)}},
     {{5, &TBarSymbol::Sign, 1},
      {16, &TBarSymbol::DSAlCoda, 1},
      {12, &TBarSymbol::GoToCodaBug, 1},
      {25, &TBarSymbol::CodaBug, 1},
      {25, &TBarSymbol::LineBreak, 2}}},
    // The last bars of each chorus show on the bars that lead to the Fine.
    {"DaCapoAlFineShowsTheFineAtEveryChorusEnd",
     1,
     12,
     2,
     4,
     {{&TRepeat::DSDCAfterBarNumber, 8},
      {&TRepeat::FineAtBarNumber, 4},
      {&TRepeat::NumberOfBarsAfterDSDCToFine, 4}},
     {{9, Same(4, -1)}},
     {{9, Range(1, 4)}, {21, Range(1, 4)}},
     {{8, &TBarSymbol::DCAlFine, 1}, {4, &TBarSymbol::Fine, 1}}},
};

// Test names and failures show the form's name, not the case's bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class BarIncludesFormTest : public BarIncludesTest, public testing::WithParamInterface<FormCase> {};

// In DalSegnoAlCoda, the D.S. after bar 16 replays from the sign at 5 to the go-to-coda at 12. So
// played bars 17-24 are -1 and chart onto 5-12, and the coda mark and a line break fall on bar 25.
TEST_P(BarIncludesFormTest, TablesShowTheForm) {
    const FormCase& c = GetParam();
    Song(c.begin, c.end, c.choruses);
    // With repeatType 0 no record is added, so only the chorus settings shape the tables.
    if (c.repeatType != 0) {
        TRepeat& r = Add(c.repeatType);
        for (const auto& [field, value] : c.repeat)
            r.*field = value;
    }
    AssignRCChords();
    // Each span is checked from its first bar; {5, Same(8, -1)} covers bars 5 through 12.
    for (const auto& [from, values] : c.includes)
        EXPECT_EQ(Includes(from, from + int(values.size()) - 1), values)
            << "includes from " << from;
    for (const auto& [from, bars] : c.chart)
        EXPECT_EQ(Chart(from, from + int(bars.size()) - 1), bars) << "chart from " << from;
    for (const auto& [bar, field, value] : c.symbols)
        EXPECT_EQ(BarSymbols[bar].*field, value) << "symbol at bar " << bar;
}

// Names each instance after its case, e.g.
// Forms/BarIncludesFormTest.TablesShowTheForm/DalSegnoAlCoda.
INSTANTIATE_TEST_SUITE_P(Forms, BarIncludesFormTest, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<FormCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BarIncludesTest, FirstAndSecondEndingsKeepTheirLengths) {
    Song(1, 16, 1);
    TRepeat& r = Add(2);
    r.BeginBar = 1;
    r.EndingBeginsAt = 7;
    r.FirstEndingLastsForNumBars = 2;
    AssignRCChords();
    // The first ending starts at bar 7, leaving a body of bars 1-6, length 6. Played bar 9 begins
    // the second pass of that body, the same -1 run seen from bar 9 in the FirstAndSecondEndings
    // case.
    EXPECT_EQ(RepeatData.PreEndingLength, 6);
    EXPECT_EQ(RepeatData.SecondEndingExclude, 9);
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
    // The tag's jump at bar 6 is coda number 1. So the D.C. al Coda's marks carry number 2: after
    // bar 4, at bar 2, and at its coda on bar 7, which follows the copies of 1-2 in played bars
    // 5-6.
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
    // Bars, counts and a sign far outside the tables, one negative; bars 1-8 must come out as if
    // there were no records.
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
    // Three choruses of bars 1-8: rows 2 and 3 under chart bar 3 give played bars 11 and 19, one
    // chorus apart. A fourth row, a false last flag, or chart bar 9 outside the chorus each give
    // 0.
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 1, true, true), 1);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 2, true, true), 11);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 3, true, true), 19);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 4, true, true), 0);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(3, 2, true, false), 0);
    EXPECT_EQ(BarForLyricsOfFakeSheetBarAndRow(9, 2, true, true), 0);
}

TEST_F(BarIncludesTest, WipeIncludesKeepsToTheTable) {
    // A range past the table's end still marks the bars inside it, such as 2000, with -1; a
    // reversed range like 5 to 4 changes nothing.
    WipeIncludes(1999, 3000);
    EXPECT_EQ(BarIncludes[2000], -1);
    WipeIncludes(5, 4);
    EXPECT_EQ(BarIncludes[5], 0);
}

}  // namespace
