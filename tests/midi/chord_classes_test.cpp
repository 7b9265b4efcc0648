// Chord classes (altered and plain dominants), the play wizard's scale for
// each chord class and the note a wizard key slot plays, and which styles
// count as jazz for the wizard's scale table.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "midi/chord_classes.h"
#include "support/chords_fixture.h"

namespace {

// Rows of TensionMap the tests fill themselves, far from typed chords.
constexpr int kPlain = 240;  // no tensions at all
// With() clears and rewrites this row for every use, so each case sees exactly one tension.
constexpr int kTensions = 241;

// Index of each tension within a TensionMap row. Each slot holds one of the three codes below, or
// 0 for none.
enum Slot { kThird = 1, kFifth = 2, kNinth = 4, kEleventh = 5, kThirteenth = 6 };
constexpr uint8_t kNatural = 1, kFlat = 2, kSharp = 3;

class ChordClassesTest : public ChordsTest {
  protected:
    // The defaults of jump 5 and process 4 match the "V7 down a fifth" case. The kPlain row is
    // emptied so that it really has no tensions.
    void SetUp() override {
        ChordsTest::SetUp();
        (*TensionMap)[kPlain] = {};
        ReducedProcessNumber = 4;
        xThisJump = 5;
        gThisIsAJazzStyle = true;
    }
    // gThisIsAJazzStyle is shared across tests and some tests change it, so it is put back to the
    // value HotzNote's tests expect.
    void TearDown() override {
        gThisIsAJazzStyle = true;
        ChordsTest::TearDown();
    }
    // kTensions with one tension set.
    static int With(int slot, uint8_t code) {
        (*TensionMap)[kTensions] = {};
        (*TensionMap)[kTensions][slot] = code;
        return kTensions;
    }
};

// From the cases: a class 5 or 6 chord on root 7 with jump 5 or -7 in process 4 is altered with no
// tensions. A natural ninth or thirteenth, jump 7, process 8 or root 2 makes it plain instead. A
// flat or sharp ninth, or a flat thirteenth, alters it with no resolution at all, but a sharp
// eleventh alone does not. Classes 4 and 7 stay plain, and class 1 is neither.
TEST_F(ChordClassesTest, DominantsAreAlteredByTensionsOrByResolvingDownAFifth) {
    struct Case {
        const char* what;
        int chordClass, root, jump, process;
        int slot;  // 0: no tensions
        uint8_t code;
        bool altered, plain;
    };
    const Case cases[] = {
        {"V7 down a fifth", 5, 7, 5, 4, 0, 0, true, false},
        {"V7 down a fifth as -7", 5, 7, -7, 4, 0, 0, true, false},
        {"V7 with a natural ninth", 5, 7, 5, 4, kNinth, kNatural, false, true},
        {"V7 with a natural thirteenth", 6, 7, 5, 4, kThirteenth, kNatural, false, true},
        {"V7 up a fifth", 5, 7, 7, 4, 0, 0, false, true},
        {"V7 in a long chunk", 5, 7, 5, 8, 0, 0, false, true},
        {"II7 down a fifth", 5, 2, 5, 4, 0, 0, false, true},
        {"flat ninth, no resolution", 5, 2, 0, 4, kNinth, kFlat, true, false},
        {"sharp ninth", 6, 5, 0, 4, kNinth, kSharp, true, false},
        {"flat thirteenth", 5, 3, 0, 4, kThirteenth, kFlat, true, false},
        {"sharp eleventh alone", 5, 3, 0, 4, kEleventh, kSharp, false, true},
        {"class 4 with a flat ninth", 4, 7, 5, 4, kNinth, kFlat, false, true},
        {"class 7 down a fifth", 7, 7, 5, 4, 0, 0, false, true},
        {"major chord", 1, 7, 5, 4, kNinth, kFlat, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both classifiers read these globals, so they are set before each case.
        xThisJump = c.jump;
        ReducedProcessNumber = uint8_t(c.process);
        const int actual = c.slot == 0 ? kPlain : With(c.slot, c.code);
        EXPECT_EQ(AlteredDominant(c.chordClass, c.root, actual), c.altered);
        EXPECT_EQ(NonAlteredDominant(c.chordClass, c.root, actual), c.plain);
    }
}

// Row 113 is cleared, so the result comes from the chord number itself and not from its tensions.
TEST_F(ChordClassesTest, ChordNumber113IsAlteredWhateverItsClass) {
    (*TensionMap)[113] = {};
    xThisJump = 0;
    for (int chordClass : {1, 4, 5, 7, 8, 12}) {
        SCOPED_TRACE(chordClass);
        EXPECT_TRUE(AlteredDominant(chordClass, 2, 113));
        EXPECT_FALSE(NonAlteredDominant(chordClass, 2, 113));
        // The scale is checked only for classes 4 to 7. It is 7, the same scale the table gives a
        // resolving or flat-ninth class 5 dominant.
        if (chordClass >= 4 && chordClass <= 7) {
            EXPECT_EQ(AppropriateScale(2, chordClass, 113), 7);
        }
    }
}

TEST_F(ChordClassesTest, TensionTestsReadTheirSlots) {
    // A sharp eleventh or a flat fifth implies Lydian dominant. A natural eleventh or a sharp
    // fifth does not. A sharp ninth implies altered, but a sharp thirteenth does not.
    EXPECT_TRUE(TensionsImplyLydianDominant(5, 0, With(kEleventh, kSharp)));
    EXPECT_TRUE(TensionsImplyLydianDominant(5, 0, With(kFifth, kFlat)));
    EXPECT_FALSE(TensionsImplyLydianDominant(5, 0, With(kEleventh, kNatural)));
    EXPECT_FALSE(TensionsImplyLydianDominant(5, 0, With(kFifth, kSharp)));
    EXPECT_TRUE(TensionsImplyAlteredDominant(5, 0, With(kNinth, kSharp)));
    EXPECT_FALSE(TensionsImplyAlteredDominant(5, 0, With(kThirteenth, kSharp)));
    EXPECT_FALSE(TensionsImplyAlteredDominant(5, 0, kPlain));
    // Chord numbers outside the table have no tensions.
    EXPECT_FALSE(TensionsImplyAlteredDominant(5, 0, 300));
    // A negative number must be rejected too, not used as a row index.
    EXPECT_FALSE(TensionsImplyAlteredDominant(5, 0, -1));
}

TEST_F(ChordClassesTest, TypedChordsAreClassifiedFromTheirSpelling) {
    xThisJump = 0;
    for (auto [text, altered] : {std::pair{"C7b9", true}, std::pair{"C7#9", true},
                                 std::pair{"C9", false}, std::pair{"C13", false}}) {
        SCOPED_TRACE(text);
        // The fixture types the chord into bar 1, and its chord number is read back from
        // BarChordNum. With jump 0 only the spelled tensions can decide.
        TypeBars(1, {text});
        const int actual = (*BarChordNum)[1][1];
        const int chordClass = 5;  // a dominant over the tonic
        EXPECT_EQ(AlteredDominant(chordClass, 0, actual), altered);
        EXPECT_EQ(NonAlteredDominant(chordClass, 0, actual), !altered);
    }
}

// Some rows traced: a class 5 chord on root 7 with jump 5 gives 7. Adding a natural ninth gives 5
// on root 7 but 6 on root 0. A class 8 chord on root 4 gives 4 plain or with a flat ninth, and 2
// with a natural ninth. Classes 3 and 9 give 0.
TEST_F(ChordClassesTest, AppropriateScaleFollowsItsTable) {
    struct Row {
        int root, chordClass, slot;
        uint8_t code;
        int jump;
        uint8_t scale;
    };
    const Row rows[] = {
        {5, 1, 0, 0, 0, 1},
        {5, 2, 0, 0, 0, 1},
        {0, 1, 0, 0, 0, 0},
        {7, 2, 0, 0, 0, 0},
        {7, 5, 0, 0, 5, 7},
        {2, 5, kNinth, kFlat, 0, 7},
        {2, 4, kThird, kSharp, 0, 10},
        {0, 5, kNinth, kNatural, 5, 6},
        {7, 5, kNinth, kNatural, 5, 5},
        {2, 7, 0, 0, 0, 5},
        {4, 8, 0, 0, 0, 4},
        {4, 8, kNinth, kFlat, 0, 4},
        {4, 8, kNinth, kNatural, 0, 2},
        {9, 8, 0, 0, 0, 3},
        {2, 8, 0, 0, 0, 2},
        {3, 12, 0, 0, 0, 9},
        {3, 13, 0, 0, 0, 8},
        {3, 3, 0, 0, 0, 0},
        {3, 9, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "root " << r.root << " class " << r.chordClass);
        xThisJump = r.jump;
        const int actual = r.slot == 0 ? kPlain : With(r.slot, r.code);
        EXPECT_EQ(AppropriateScale(r.root, r.chordClass, actual), r.scale);
    }
}

class HotzNoteTest : public ChordClassesTest {
  protected:
    void SetUp() override {
        ChordClassesTest::SetUp();
        // Every scale a major scale with its octave; country scales a pentatonic.
        const std::array<uint8_t, 8> major = {0, 2, 4, 5, 7, 9, 11, 12};
        const std::array<uint8_t, 8> penta = {0, 2, 4, 7, 9, 12, 14, 16};
        // All eleven scale rows get the same degrees, so the scale argument cannot change a
        // result. Entry 7 is the octave: 12 in the major scale and 16 in the pentatonic one.
        for (int s = 0; s <= 10; ++s) {
            for (int d = 0; d <= 7; ++d) {
                NV2->JazzHotzScales[s][d] = major[size_t(d)];
                NV2->CountryPopHotzScales[s][d] = penta[size_t(d)];
            }
        }
        SongKeyNum = 1;  // C: the base is 48
    }
};

TEST_F(HotzNoteTest, SlotZeroOverTheTonicIsTheScalesFirstDegree) {
    // Key 1 gives a base of 48 and key 3 gives 50. Moving entry 0 by 5 moves both the note and its
    // reference, so no fold happens.
    EXPECT_EQ(HotzNote(0, 0, 0), 48);
    NV2->JazzHotzScales[0][0] = 5;  // the reference follows the same entry
    EXPECT_EQ(HotzNote(0, 0, 0), 48 + 5);
    SongKeyNum = 3;  // D
    EXPECT_EQ(HotzNote(0, 0, 0), 50 + 5);
}

TEST_F(HotzNoteTest, SlotsWalkTheScaleAndHigherRowsAddOctaves) {
    // The octave (degree 7) reads as C but lies near its reference C 60.
    const int expected[] = {48, 50, 52, 53, 55, 57, 59, 60};
    // Slot modulo 8 picks the degree and slot divided by 8 adds octaves: slot 10 is degree 2 plus
    // 12, giving 64.
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(HotzNote(slot, 0, 0), expected[slot]);
        EXPECT_EQ(HotzNote(slot + 8, 0, 0), expected[slot] + 12);
        EXPECT_EQ(HotzNote(slot + 16, 0, 0), expected[slot] + 24);
    }
}

TEST_F(HotzNoteTest, TheRootsSlotOffsetAndTheFoldNearTheReference) {
    // Root 7 (G) starts on degree 4: slot 0 plays G + 7 = D (50), within six
    // semitones of its reference (base + entry 0).
    EXPECT_EQ(HotzNote(0, 7, 0), 50);
    // Root 3 starts on degree 6: slot 2 is degree 0, Eb (51).
    EXPECT_EQ(HotzNote(2, 3, 0), 51);
    // A G (55) more than six above the reference 48 drops an octave.
    NV2->JazzHotzScales[0][4] = 0;
    // G is 55, 7 above the reference 48, so it drops to 55 - 12 = 43.
    EXPECT_EQ(HotzNote(0, 7, 0), 43);
}

TEST_F(HotzNoteTest, TheStyleKindPicksTheTable) {
    // The pentatonic table has 7 at degree 3, which gives 48 + 7 = 55. The major table has 5,
    // which gives 53.
    gThisIsAJazzStyle = false;
    EXPECT_EQ(HotzNote(3, 0, 0), 55);  // pentatonic degree 3 is the fifth
    gThisIsAJazzStyle = true;
    EXPECT_EQ(HotzNote(3, 0, 0), 53);
}

// Slots, roots and scales outside their ranges in both directions, including scale 255, must still
// give a note from 0 to 127.
TEST_F(HotzNoteTest, ArgumentsOutsideTheTablesStayInside) {
    for (int slot : {-5, 100, 1000})
        for (int root : {-1, 12, 99})
            for (int scale : {-3, 11, 255}) {
                const int note = HotzNote(slot, root, scale);
                EXPECT_GE(note, 0);
                EXPECT_LE(note, 127);
            }
}

// Styles 4, 17, 18 and 19 count as jazz by number. Style 2 counts only by file name: "JVSWING" in
// any case, or one of the two ZZ names set below. XZZCHACHA.STY matches because ZZCHACHA ends by
// character 9. In LONGNAMEZZCHACHA.STY it ends at character 16, past the 12-character limit.
TEST_F(ChordClassesTest, JazzStylesAreKnownByNumberOrByFileName) {
    struct Case {
        int style;
        const char* file;
        bool jazz;
    };
    NV2->ZZStyleName[18].assign("ZZRHUMBA");
    NV2->ZZStyleName[19].assign("ZZCHACHA");
    const Case cases[] = {
        {4, "POPROCK.STY", true},
        {17, "", true},
        {18, "", true},
        {19, "", true},
        {2, "POPROCK.STY", false},
        {2, "JVSWING.STY", true},
        {2, "jvswing.sty", true},
        {2, "LONGNAMEZZCHACHA.STY", false},
        {2, "XZZCHACHA.STY", true},
        {2, "ZZRHUMBA.STY", true},
        // Only the first 12 characters of the name count. Style 1 is a user
        // style being played: jazz only by its name.
        {1, "POPROCK.STY", false},
        {1, "JAZZ1.STY", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.file);
        SongStyleNum = uint8_t(c.style);
        // XZZCHACHA.STY matches even though its full path is longer than 12 characters, so the
        // limit applies to the file name after the folder.
        NV->gUserSTYNameBig.assign(std::string("/styles/") + c.file);
        // The flag starts opposite to the expected value, so the test proves
        // DecideIfThisIsAJazzStyle writes it.
        gThisIsAJazzStyle = !c.jazz;
        DecideIfThisIsAJazzStyle();
        EXPECT_EQ(gThisIsAJazzStyle, c.jazz);
    }
}

TEST_F(ChordClassesTest, AnEmptyBuiltInNameMatchesNoFile) {
    // With both built-in names empty, style 2 with POPROCK.STY must not count as jazz, even though
    // an empty name is contained in every file name.
    NV2->ZZStyleName[18].assign("");
    NV2->ZZStyleName[19].assign("");
    SongStyleNum = 2;
    NV->gUserSTYNameBig.assign("POPROCK.STY");
    DecideIfThisIsAJazzStyle();
    EXPECT_FALSE(gThisIsAJazzStyle);
}

}  // namespace
