// The chord the song settings write into the bar after the chorus when the
// ending starts two bars early, and the tag bars' range rules.
#include <gtest/gtest.h>

#include "song/settings/song_ending_chord.h"
#include "song/timeline/chord_timeline.h"
#include "support/chords_fixture.h"

namespace {

class SongEndingChordTest : public ChordsTest {
  protected:
    void Form(int begin, int end) {
        SongChorusBegin = static_cast<uint8_t>(begin);
        SongChorusEnd = static_cast<uint8_t>(end);
        SongTotalChoruses = 2;
        SongTagExists = false;
        StyleBeats = 4;
    }
    TChord ChordAt(int bar, int beat) {
        TChord chord{};
        AssignVariablesToTChord(chord, bar, beat);
        return chord;
    }
};

TEST_F(SongEndingChordTest, TonicChordNearestTheChorusBeginGivesTheMajorType) {
    Form(1, 4);
    TypeBars(1, {"CMaj7", "Dm7", "G7", "C6"});
    AssignRCChords();
    EXPECT_EQ(MajorChordToUse(), 6);  // Maj7 in bar 1 beats the 6 chord in bar 4
    TypeBars(1, {"Dm7"});
    AssignRCChords();
    EXPECT_EQ(MajorChordToUse(), 5);
    TypeBars(1, {"Dm7", "Dm7", "G7", "G7"});
    AssignRCChords();
    EXPECT_EQ(MajorChordToUse(), 1);  // no tonic chord at all
    Form(4, 2);
    EXPECT_EQ(MajorChordToUse(), 1);
}

TEST_F(SongEndingChordTest, EndingBarGetsTheTonicOnlyWhenEmptyAndWithoutTag) {
    struct Case {
        const char* name;
        uint8_t key;
        bool tag;
        const char* barAfter;
        uint8_t root;
        uint8_t type;
    };
    const Case cases[] = {
        {"C major", 1, false, "", 1, 6},
        {"A minor", 27, false, "", 10, 16},
        {"with a tag", 1, true, "", 0, 0},
        {"bar already holds a chord", 1, false, "F", 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SongKeyNum = 1;
        TypeBars(1, {"CMaj7", "Dm7", "G7", "C6", c.barAfter});
        if (*c.barAfter == 0) {
            TChord none{};
            AssignTChordToVariables(none, 5, 1);
        }
        Form(1, 4);
        SongKeyNum = c.key;
        SongTagExists = c.tag;
        AssignChordForEndingBar();
        const TChord written = ChordAt(5, 1);
        EXPECT_EQ(written.NoteNum, c.root);
        EXPECT_EQ(written.ChordNum, c.type);
    }
}

TEST_F(SongEndingChordTest, TagBarsAreBroughtIntoRange) {
    struct Case {
        uint8_t jump, begin, end;
        uint8_t wantJump, wantBegin, wantEnd;
    };
    const Case cases[] = {
        {20, 5, 9, 8, 5, 9},  // jump after the chorus end
        {1, 5, 9, 3, 5, 9},   // jump before the chorus begin
        {6, 0, 9, 6, 1, 9},   // begin 0
        {6, 7, 4, 6, 7, 7},   // end before begin
    };
    for (const Case& c : cases) {
        Form(3, 8);
        SongTagJump = c.jump;
        SongTagBegin = c.begin;
        SongTagEnd = c.end;
        ClampTagBars();
        EXPECT_EQ(SongTagJump, c.wantJump);
        EXPECT_EQ(SongTagBegin, c.wantBegin);
        EXPECT_EQ(SongTagEnd, c.wantEnd);
    }
}

}  // namespace
