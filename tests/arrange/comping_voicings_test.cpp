// Jazz and pop voicings of typed chords: the third and seventh are always
// there (tensions replace root, third and fifth as written), a chord
// without a seventh doubles its root, and the pop fingers run from top to
// bottom inside the right hand's range. An altered dominant keeps its
// altered ninth: the random colouring of dominants never adds the natural
// ninth beside it.
#include <gtest/gtest.h>

#include <set>

#include "arrange/comping_voicings.h"
#include "arrange/walking_bass.h"
#include "core/chord/chord_arrays.h"
#include "core/chord/chord_entry.h"
#include "core/random_source.h"
#include "midi/chord_classes.h"
#include "song/settings/song_settings.h"
#include "style_fixture.h"

namespace {

struct Case {
    const char* text;
    int root;     // pitch class above C
    int third;    // pitch class the voicing's third must have
    int seventh;  // the seventh's, or the root's when the chord has none
    int top;      // pitch class of CompRoot when a ninth replaces it, else -1
};

const Case kCases[] = {
    {"C7", 0, 4, 10, -1},    {"Cm7", 0, 3, 10, -1}, {"Cmaj7", 0, 4, 11, -1},
    {"Cm7b5", 0, 3, 10, -1}, {"C9", 0, 4, 10, 2},   {"C13", 0, 4, 10, -1},
    {"C", 0, 4, 0, -1},      {"Bb7", 10, 2, 8, -1}, {"Ebmaj7", 3, 7, 2, -1},
    {"Am7", 9, 0, 7, -1},    {"F7b9", 5, 9, 3, -1},
};

class CompingVoicingsTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        SongKeyNum = 1;  // C
        TFactor = 0;
        LastLittleFinger = 55;
        LastPopHighNote = 68;
    }
    static void Chord(const Case& c) {
        ASSERT_EQ(ValidateAndAssignEnteredString(c.text, 0, 0), kEntryChordsAssigned) << c.text;
        ThisActualChord = (*BarChordNum)[1][1];
        ThisRoot = c.root;
        ThisChord = RCTypeTable()[ThisActualChord][c.root];
        ThisSlash = 0;
    }
    // Pitch classes of the jazz voicing over many seeds.
    static std::set<int> VoicedClasses() {
        std::set<int> classes;
        for (uint32_t seed = 1; seed <= 80; ++seed) {
            SeedRandom(seed);
            ExtraNote1 = ExtraNote2 = 0;
            GetJazzComp();
            for (int note : {CompRoot, CompThd, CompFth, CompSev, ExtraNote1, ExtraNote2})
                if (note != 0)
                    classes.insert(note % 12);
        }
        return classes;
    }
};

TEST_F(CompingVoicingsTest, AFlatNinthChordNeverGetsTheNaturalNinth) {
    ASSERT_TRUE(SongGetOKToEmbellishTrack(2));
    KompNumber = 0;
    Chord({"C7b9", 0, 4, 10, -1});
    ASSERT_TRUE(AlteredDominant(ThisChord, ThisRoot, ThisActualChord));
    const std::set<int> classes = VoicedClasses();
    EXPECT_TRUE(classes.count(1)) << "the flat ninth";
    EXPECT_FALSE(classes.count(2)) << "a natural ninth";
}

// The same colouring does add the natural ninth to a plain dominant, so the
// check above is not vacuous.
TEST_F(CompingVoicingsTest, APlainDominantIsColouredWithTheNaturalNinth) {
    KompNumber = 0;
    xThisJump = 0;
    Chord({"C7", 0, 4, 10, -1});
    ASSERT_TRUE(NonAlteredDominant(ThisChord, ThisRoot, ThisActualChord));
    EXPECT_TRUE(VoicedClasses().count(2));
}

TEST_F(CompingVoicingsTest, JazzVoicingsKeepThirdAndSeventh) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        Chord(c);
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SeedRandom(seed);
            ExtraNote1 = 0;
            GetJazzComp();
            EXPECT_EQ(CompThd % 12, c.third);
            EXPECT_EQ(CompSev % 12, c.seventh);
            if (c.top >= 0) {
                EXPECT_EQ(CompRoot % 12, c.top);
            }
            for (int note : {CompRoot, CompThd, CompFth, CompSev}) {
                EXPECT_GE(note, 50);
                EXPECT_LE(note, 100);
            }
            // Nothing a half step above the third or the seventh.
            for (int note : {CompRoot, CompFth}) {
                EXPECT_NE(note % 12, (c.third + 1) % 12);
                EXPECT_NE(note % 12, (c.seventh + 1) % 12) << note;
            }
        }
    }
}

TEST_F(CompingVoicingsTest, TheNextChordsVoicingIsBuiltTheSameWay) {
    const Case& c = kCases[7];  // Bb7
    Chord(c);
    NextRoot = ThisRoot;
    NextActualChord = ThisActualChord;
    NextChord = ThisChord;
    ThisActualChord = 0;
    GetNEXTJazzComp();
    EXPECT_EQ(CompThd % 12, c.third);
    EXPECT_EQ(CompSev % 12, c.seventh);
}

TEST_F(CompingVoicingsTest, TheAnchorFollowsTheLastLittleFinger) {
    // C7: the third E at 52 or the (unaltered) seventh B at 59; the one
    // nearer the last anchor wins, and near-ties are a coin toss.
    Chord(kCases[0]);
    LastLittleFinger = 53;
    GetJazzComp();
    EXPECT_TRUE(jbool);
    EXPECT_EQ(LastLittleFinger, 52);
    LastLittleFinger = 60;
    GetJazzComp();
    EXPECT_FALSE(jbool);
    EXPECT_EQ(LastLittleFinger, 59);
    std::set<bool> tosses;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        LastLittleFinger = 55;
        GetJazzComp();
        tosses.insert(jbool);
    }
    EXPECT_EQ(tosses.size(), 2u);
}

TEST_F(CompingVoicingsTest, PopVoicingsRunTopDownInTheRightHand) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        Chord(c);
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SeedRandom(seed);
            GetPopCompNotes();
            EXPECT_GE(RightBaby, RightMiddle);
            EXPECT_GE(RightMiddle, RightIndex);
            EXPECT_GE(RightIndex, RightThumb);
            EXPECT_GE(RightBaby, 64);
            EXPECT_LE(RightBaby, 78);
            EXPECT_GE(RightThumb, 50);
            const std::set<int> classes = {RightThumb % 12, RightIndex % 12, RightMiddle % 12,
                                           RightBaby % 12};
            EXPECT_TRUE(classes.count(c.third)) << int(RightThumb) << " " << int(RightBaby);
            EXPECT_TRUE(WalkingChoiceZ == 1 || WalkingChoiceZ == 3 || WalkingChoiceZ == 5);
        }
    }
}

TEST_F(CompingVoicingsTest, FingersTakeTheHighestFirstAndTiesGoEarlier) {
    uint8_t thumb = 0, index = 0, middle = 0, baby = 0;
    SetRightFingers(60, 72, 64, 67, thumb, index, middle, baby);
    EXPECT_EQ(baby, 72);
    EXPECT_EQ(middle, 67);
    EXPECT_EQ(index, 64);
    EXPECT_EQ(thumb, 60);
    uint8_t a = 70, b = 70, c = 1, d = 2;
    EXPECT_EQ(GetMax4(a, b, c, d), 70);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 70);
    EXPECT_EQ(AdjustToPopRange64to75(60), 72);
    EXPECT_EQ(AdjustToPopRange64to75(52), 64);
    EXPECT_EQ(AdjustToPopRange64to75(99), 75);
}

}  // namespace
