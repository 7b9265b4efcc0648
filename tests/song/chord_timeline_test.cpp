// The played chord timeline over intro, choruses, tag and ending, worked out
// by hand for a 12-bar blues, a 32-bar AABA song with an intro, a song with a
// tag, and the edge cases of the form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/chord/typed_chords.h"
#include "song/settings/bar_markers.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_option_bytes.h"
#include "song/timeline/bar_includes.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/chorus_form.h"
#include "support/chords_fixture.h"

namespace {

class ChordTimelineTest : public ChordsTest {
  protected:
    void Form(int begin, int end, int choruses) {
        SongChorusBegin = static_cast<uint8_t>(begin);
        SongChorusEnd = static_cast<uint8_t>(end);
        SongTotalChoruses = static_cast<uint8_t>(choruses);
        SongTagExists = false;
        SongVaryMiddleStyle = false;
        StyleBeats = 4;
    }
    std::vector<int> Sequence() {
        std::vector<int> s;
        for (int p = 1; p <= Shared->RCTotalBarsPlus; ++p)
            s.push_back(BarSequence()[p]);
        return s;
    }
    std::vector<int> Modes(int from, int to) {
        std::vector<int> m;
        for (int p = from; p <= to; ++p)
            m.push_back(Modeof(p));
        return m;
    }
    // Root degree and chord type of a played beat, as "degree:type".
    std::string Beat(int played, int beat) {
        return std::to_string((*RCRoot)[played][beat]) + ":" +
               std::to_string((*RCActualChord)[played][beat]);
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i)
            r.push_back(i);
        return r;
    }
    static std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }
};

TEST_F(ChordTimelineTest, TwelveBarBluesThreeChoruses) {
    SongKeyNum = 6;  // F
    Form(1, 12, 3);
    TypeBars(1, {"F7", "Bb7", "F7", "F7", "Bb7", "Bb7", "F7", "F7", "C7", "Bb7", "F7", "C7"});
    AssignRCChords();
    EXPECT_EQ(Shared->RCTotalBarsSmall, 36);
    EXPECT_EQ(Shared->RCTotalBarsPlus, 38);
    EXPECT_EQ(Sequence(), Join({Range(1, 12), Range(1, 12), Range(1, 12), {13, 14}}));
    EXPECT_EQ(Modes(1, 36), Join({std::vector<int>(24, 2), std::vector<int>(12, 6)}));
    // Relative bars run from bar 1 (which has no marker) as 2, 3, ...
    EXPECT_EQ(RelBar(1), 2);
    EXPECT_EQ(RelBar(12), 13);
    EXPECT_EQ(RelBar(25), 2);
    EXPECT_EQ(Beat(2, 3), "5:64");   // Bb7 is degree 5 in F, carried over beat 3
    EXPECT_EQ(Beat(33, 1), "7:64");  // C7 in the last chorus
    // The empty ending bar takes the song's last chord.
    EXPECT_EQ((*BarRootNum)[13][1], 1);
    EXPECT_EQ((*BarChordNum)[13][1], 64);
    EXPECT_EQ(Beat(37, 1), "7:64");
    EXPECT_EQ(Beat(38, 4), "7:64");
    EXPECT_EQ(Shared->RCChorusNum[12], 1);
    EXPECT_EQ(Shared->RCChorusNum[13], 2);
    EXPECT_EQ(Shared->RCChorusNum[36], 3);
    EXPECT_EQ(Shared->RCChorusNum[37], 99);
    EXPECT_EQ(ChorusOfBar(30), 3);
    EXPECT_EQ(ChorusOfBar(38), 4);
    EXPECT_EQ(Shared->RCTotalBeats, 160);
    EXPECT_EQ(Shared->OverallTimeSigNumerator, 4);
    EXPECT_EQ(RCSongKeyNum[20], 6);
    EXPECT_FALSE(NewVar->SongHasKeySignChanges);
    EXPECT_TRUE(ThisIsLastChorus(25));
    EXPECT_FALSE(ThisIsMiddleChorus(13));
}

TEST_F(ChordTimelineTest, AabaWithIntroPartMarkersAndVariedMiddleChoruses) {
    Form(3, 34, 3);
    SongVaryMiddleStyle = true;
    TypeBars(1, {"G7", ""});
    // A1 with its first ending, A2 with its second ending, the bridge, A3.
    TypeBars(3, {"C", "Am7", "Dm7", "G7", "Em7", "A7", "Dm7", "G7"});
    TypeBars(11, {"C", "Am7", "Dm7", "G7", "Em7", "A7", "Dm7|G7", "C"});
    TypeBars(19, {"E7", "E7", "A7", "A7", "D7", "D7", "G7", "G7.."});
    TypeBars(27, {"C", "Am7", "Dm7", "G7", "Em7", "A7", "Dm7|G7", "C6"});
    for (int bar : {3, 11, 27})
        SetMultiPartMarker(bar, 1, false);
    SetMultiPartMarker(19, 2, false);
    // A2 repeats A1's first six bars: first and second endings for the chart.
    TRepeat& endings = Repeats[RepeatsHead++];
    std::memset(&endings, 0, sizeof endings);
    endings.RepeatType = 2;
    endings.BeginBar = 3;
    endings.EndingBeginsAt = 9;
    endings.NumberOfRepeats = 2;
    endings.FirstEndingLastsForNumBars = 2;
    AssignRCChords();
    EXPECT_EQ(Shared->RCTotalBarsSmall, 98);
    EXPECT_EQ(Shared->RCTotalBarsPlus, 100);
    EXPECT_EQ(Sequence(), Join({{1, 2}, Range(3, 34), Range(3, 34), Range(3, 34), {35, 36}}));
    // Intro modes 0, substyle a; the bridge plays substyle b (odd modes).
    EXPECT_EQ(RCModeArray()[1], 1);
    EXPECT_EQ(RCModeArray()[2], 2);
    EXPECT_EQ(RCModeArray()[3], 41);  // relative bar 1 at the marker
    EXPECT_EQ(RCModeArray()[10], 48);
    EXPECT_EQ(RCModeArray()[19], 61);  // bridge: substyle b
    EXPECT_EQ(RCModeArray()[35], 81);  // middle chorus, varied
    EXPECT_EQ(RCModeArray()[51], 101);
    EXPECT_EQ(RCModeArray()[67], 121);  // last chorus
    EXPECT_EQ(RCModeArray()[83], 141);
    EXPECT_EQ(Modes(97, 98), (std::vector<int>{6, 6}));
    // The intro's empty bar 2 carries G7; the bridge's shot turns into a rest
    // of the same instruments on the beats that follow.
    EXPECT_EQ(Beat(2, 4), "7:64");
    EXPECT_EQ(Shared->xRCRestNumber[26][1], 31);
    EXPECT_EQ(Shared->xRCRestNumber[26][2], 63);
    EXPECT_EQ(Shared->xRCRestNumber[27][1], 0);
    // The marker after the chorus is the last stated one (a).
    EXPECT_EQ(GetMultiPartMarker(35), 1);
    // Section letters of the first chorus: A A B A.
    EXPECT_EQ(NV2->TwoBarNum[0], NV2->TwoBarNum[4]);
    EXPECT_NE(NV2->TwoBarNum[0], NV2->TwoBarNum[8]);
    EXPECT_EQ(ABCString(0), "[A]");
    EXPECT_EQ(ABCString(4), "[A]");
    EXPECT_EQ(ABCString(8), "[B]");
    EXPECT_EQ(ABCString(12), "[A]");
    EXPECT_EQ(ABCString(1), "[-]");
    EXPECT_EQ(ABCOfAnyBar(10), 1);
    EXPECT_EQ(NV2->TwoBarNum[16], 99);  // 32 bars are 16 units
    // The chart: the chorus as one repeated section, A2's body folded onto
    // A1's, and every later chorus shown under the first.
    EXPECT_EQ(BarSymbols[3].RepeatBegin, 1);
    EXPECT_EQ(BarSymbols[34].RepeatEnd, 1);
    EXPECT_EQ(BarSymbols[9].EndingNumber, 1);
    EXPECT_EQ(BarSymbols[10].RepeatEnd, 1);
    EXPECT_EQ(BarSymbols[17].EndingNumber, 2);
    for (int bar = 1; bar <= 100; ++bar) {
        const int expected = bar >= 11 && bar <= 16 ? -1 : bar <= 34 ? 1 : 0;
        EXPECT_EQ(BarIncludes[bar], expected) << bar;
    }
    for (int bar : {11, 43, 75})
        EXPECT_EQ(FakeSheetBar[bar], 3) << bar;
    EXPECT_EQ(FakeSheetBar[35], 3);
    EXPECT_EQ(FakeSheetBar[51], 19);
    EXPECT_EQ(FakeSheetBar[99], 0);
    // The empty ending bar takes the last chord stated, C6.
    EXPECT_EQ((*BarChordNum)[35][1], 5);
    EXPECT_EQ(Beat(99, 1), "0:5");
}

TEST_F(ChordTimelineTest, SongWithATag) {
    Form(1, 8, 2);
    SongTagExists = true;
    SongTagJump = 6;
    SongTagBegin = 9;
    SongTagEnd = 12;
    TypeBars(1, {"C", "F", "G7", "C", "Am", "D7", "G7", "C", "Ab7", "G7", "C", "C"});
    AssignRCChords();
    EXPECT_EQ(Shared->RCTotalBarsSmall, 18);
    EXPECT_EQ(Shared->RCTotalBarsPlus, 20);
    EXPECT_EQ(Sequence(), Join({Range(1, 8), Range(1, 6), Range(9, 12), {13, 14}}));
    EXPECT_EQ(Modes(9, 18), (std::vector<int>{6, 6, 6, 6, 6, 6, 8, 8, 8, 8}));
    EXPECT_EQ(Shared->RCChorusNum[14], 2);
    EXPECT_EQ(Shared->RCChorusNum[15], 98);
    EXPECT_EQ(Shared->RCChorusNum[19], 99);
    EXPECT_EQ(ChorusOfBar(15), 3);
    EXPECT_EQ(ChorusOfBar(20), 4);
    EXPECT_EQ(EndingBar(), 13);
    EXPECT_EQ(Beat(15, 1), "8:64");  // Ab7 is degree 8 in C
    EXPECT_EQ((*BarChordNum)[13][1], 1);
}

TEST_F(ChordTimelineTest, IntroChorusAndEndingCounts) {
    Form(3, 10, 3);
    TypeBars(1, {"C", "G7", "C", "F", "C", "G7", "C", "F", "G7", "C"});
    AssignRCChords();
    EXPECT_EQ(Shared->RCTotalBarsSmall, 26);
    EXPECT_EQ(Modes(1, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(Modes(3, 18), std::vector<int>(16, 2));
    EXPECT_EQ(Modes(19, 26), std::vector<int>(8, 6));
    EXPECT_EQ(BarSequence()[27], 11);
    EXPECT_EQ(BarSequence()[28], 12);
    SongVaryMiddleStyle = true;
    AssignRCChords();
    EXPECT_EQ(Modes(11, 18), std::vector<int>(8, 4));
    SetSongByte(v7::kEndEarly, 1);
    AssignRCChords();
    EXPECT_EQ(Shared->RCTotalBarsSmall, 24);
    EXPECT_EQ(Shared->RCTotalBarsPlus, 26);
}

TEST_F(ChordTimelineTest, OneChorusKeepsTheFirstChorusModes) {
    Form(1, 8, 1);
    TypeBars(1, {"C", "F", "G", "C", "C", "F", "G", "C"});
    AssignRCChords();
    EXPECT_EQ(Shared->RCTotalBarsSmall, 8);
    EXPECT_EQ(Modes(1, 8), std::vector<int>(8, 2));
    EXPECT_EQ(ChorusOfBar(10), 2);
}

TEST_F(ChordTimelineTest, ShotCarriesAsARestOverEmptyBeats) {
    Form(1, 4, 1);
    TypeBars(1, {"C..", "F...bd", "G.", "C"});
    AssignRCChords();
    EXPECT_EQ(Shared->xRCRestNumber[1][1], 31);
    for (int beat = 2; beat <= 4; ++beat)
        EXPECT_EQ(Shared->xRCRestNumber[1][beat], 63);
    EXPECT_EQ(Shared->xRCRestNumber[2][1], 92);
    EXPECT_EQ(Shared->xRCRestNumber[2][2], 60);
    EXPECT_EQ(Shared->xRCRestNumber[3][3], 63);
    EXPECT_EQ(Shared->xRCRestNumber[4][1], 0);
}

TEST_F(ChordTimelineTest, EmptyFirstBeatAndEndingBarRules) {
    Form(1, 4, 1);
    SongKeyNum = 27;  // A minor: the tonic of the relative major, C
    AssignRCChords();
    EXPECT_EQ((*BarRootNum)[1][1], 1);
    EXPECT_EQ((*BarChordNum)[1][1], 1);
    // The last chord is in bar 1: the ending bar stays empty unless asked.
    EXPECT_EQ((*BarChordNum)[5][1], 0);
    AssignRCChordsEndBar();
    EXPECT_EQ((*BarChordNum)[5][1], 1);
    // Without the end-bar copy the ending repeats the last played beat.
    TypeBars(3, {"G7"});
    (*BarRootNum)[5][1] = (*BarChordNum)[5][1] = 0;
    AssignRCChordsNoEndBar();
    EXPECT_EQ((*BarChordNum)[5][1], 0);
    // The ending repeats the degree of the last played beat; bar 4's last
    // beat holds no chord on the sheet, so the chord type is none.
    EXPECT_EQ(Beat(5, 1), "7:0");
    EXPECT_EQ(Beat(6, 4), "7:0");
    EXPECT_TRUE(OKtoSetLastBarWithChord);
    EXPECT_FALSE(gSetLastBarWithChord);
}

TEST_F(ChordTimelineTest, KeyChangesFollowThePlayedBars) {
    Form(1, 4, 2);
    TypeBars(1, {"C", "F", "G", "C"});
    SetBarSongKeyNum(3, 8, 0);
    AssignRCChords();
    EXPECT_TRUE(NewVar->SongHasKeySignChanges);
    EXPECT_EQ(RCSongKeyNum[2], 1);
    EXPECT_EQ(RCSongKeyNum[3], 8);
    EXPECT_EQ(RCSongKeyNum[5], 8);  // the key stays until the next change
}

TEST_F(ChordTimelineTest, WaltzAndMeterChanges) {
    Form(1, 4, 1);
    StoreStyleByte(34, 3);  // a waltz style: the timeline takes its beats from the style
    StyleBeats = 3;
    TypeBars(1, {"C", "F", "G", "C"});
    NV->BarTimeSig[3] = 2;
    AssignRCChords();
    EXPECT_EQ(Shared->OverallTimeSigNumerator, 3);
    EXPECT_EQ(Shared->RCTimeSig[1], 3);
    EXPECT_EQ(Shared->RCTimeSig[3], 2);
    EXPECT_TRUE(Shared->xAnyMeterChangesInThisSong);
    AssignRCTotalBeats();
    // Two lead-in bars, the four bars, the first ending bar (which keeps the
    // last bar's 2 beats) and the second (the style's 3).
    EXPECT_EQ(Shared->RCTotalBeats, 2 * 3 + 3 + 3 + 2 + 2 + 2 + 3);
}

TEST_F(ChordTimelineTest, StyleBeatsComeFromTheStyleUnlessItIsTemporary) {
    StoreStyleByte(34, 3);
    StyleBeats = 4;
    GetStyleBeats();
    EXPECT_EQ(StyleBeats, 3);
    NewVar->StyleIsTemporary = true;
    StoreStyleByte(34, 4);
    GetStyleBeats();
    EXPECT_EQ(StyleBeats, 3);
    NewVar->StyleIsTemporary = false;
}

TEST_F(ChordTimelineTest, VeryLongFormsStopAtTheLastEntry) {
    Form(1, 255, 9);
    TypeBars(1, {"C"});
    AssignRCChords();
    EXPECT_EQ(Shared->RCTotalBarsSmall, 1995);
    EXPECT_EQ(BarSequence()[1995], 255);
}

TEST_F(ChordTimelineTest, SectionQueriesAtTheBarBeingWritten) {
    Form(1, 8, 2);
    TypeBars(1, {"C", "F", "G", "C", "C", "F", "G", "C"});
    SetMultiPartMarker(5, 2, false);
    AssignRCChords();
    ThisBarNum = 4;
    EXPECT_EQ(ThisMode(), 2);
    EXPECT_EQ(ThisSubstyle(), 1);
    EXPECT_TRUE(ThisIsLastBar());  // bar 5 starts part b
    EXPECT_EQ(NextMode(), 3);
    EXPECT_EQ(NextModeSubstyle(), 2);
    ThisBarNum = 3;
    EXPECT_FALSE(ThisIsLastBar());
    EXPECT_TRUE(ThisIsSecondLastBar());
    ThisBarNum = 8;
    EXPECT_TRUE(ThisIsLastBar());  // the last chorus follows
    SyntheticEndingBarNum = 2;
    EXPECT_FALSE(ThisIsLastBar());
    SyntheticEndingBarNum = 0;
    ThisBarNum = 2;
    ForceFill = true;
    EXPECT_TRUE(ThisIsLastBar());
    ForceFill = false;
    EXPECT_EQ(BarofBeat(1), 1);
    EXPECT_EQ(BarofBeat(5), 2);
    EXPECT_EQ(ThisBeatStyle(5), SongStyleNum);
}

TEST_F(ChordTimelineTest, RebuildLeavesNothingOfALongerSong) {
    Form(1, 8, 4);
    TypeBars(1, {"C"});
    AssignRCChords();
    Form(1, 4, 1);
    AssignRCChords();
    EXPECT_EQ(BarSequence()[40], 0);
    EXPECT_EQ(RCModeArray()[40], 0);
}

}  // namespace
