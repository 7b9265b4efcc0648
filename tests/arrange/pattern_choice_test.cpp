// Pattern choice by weights and masks, drawn from the one seeded generator.
#include <gtest/gtest.h>

#include <map>

#include "arrange/chord_cursor.h"
#include "arrange/generation_chances.h"
#include "arrange/pattern_choice.h"
#include "arrange/pattern_masks.h"
#include "arrange/style_file/style_storage.h"
#include "style_fixture.h"

namespace {

// Starts each test at bar 1 and beat 1, with a four-beat chunk, chord type 1 and a style tempo of
// 120.
class PatternChoiceTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        ThisBarNum = 1;
        BeatTotal = 1;
        ReducedProcessNumber = 4;
        ThisActualChord = 1;  // a major triad
        SV->Tempo = 120;
    }

    // A cell with its own location number (row * 30 + col + 1).
    static void Cell(int row, int col, int weight, int barMask = 0) {
        // Each location encodes its own cell, so Draws can recover the column as (loc - 1) % 30.
        // For example row 5, column 2 is 153, which gives column 2.
        SV->Location[row][col] = static_cast<int16_t>(row * 30 + col + 1);
        SV->Weight[row][col] = static_cast<uint8_t>(weight);
        SV->Mask[row][col] = CalculatedBarBeatMask(barMask, 0, true);
    }

    static void Finish() { AssignPanicLocations(); }

    static void AtRelativeBar(int rel) {
        // The mode byte of bar 1 is 40 plus the relative bar, so relative bar 7 is stored as 47.
        RCModeArray()[1] = static_cast<uint8_t>(2 * 20 + rel);  // first chorus
    }

    // How often each column is chosen in a row.
    static std::map<int, int> Draws(int row, int times) {
        std::map<int, int> counts;
        for (int i = 0; i < times; ++i) {
            const int16_t loc = MaskedPick30Location(row, true);
            // A location of 0 means no cell qualified, and it is tallied under key -1.
            ++counts[loc == 0 ? -1 : (loc - 1) % 30];
        }
        return counts;
    }
};

TEST_F(PatternChoiceTest, TheSameSeedGivesTheSameChoices) {
    Cell(5, 0, 3);
    Cell(5, 1, 3);
    Cell(5, 2, 3);
    Finish();
    // Reseeding with 99 replays the same 40 picks, so the picks draw only on the seeded generator.
    SeedRandom(99);
    std::vector<int16_t> first;
    for (int i = 0; i < 40; ++i)
        first.push_back(MaskedPick30Location(5, true));
    SeedRandom(99);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(MaskedPick30Location(5, true), first[i]);
}

TEST_F(PatternChoiceTest, WeightsOneAndThreeAreChosenOneToThree) {
    Cell(5, 0, 1);
    Cell(5, 1, 3);
    Finish();
    const int n = 8000;
    const auto counts = Draws(5, n);
    const double share = static_cast<double>(counts.at(1)) / n;
    // 0.75 expected; four standard deviations is about 0.02.
    EXPECT_NEAR(share, 0.75, 0.02);
    EXPECT_EQ(counts.count(-1), 0u);
}

TEST_F(PatternChoiceTest, MaxWeightsInAllColumnsStayFair) {
    for (int col = 0; col < 30; ++col)
        Cell(5, col, 9);
    Finish();
    const auto counts = Draws(5, 9000);
    for (int col = 0; col < 30; ++col)
        EXPECT_NEAR(counts.at(col), 300, 75) << col;
}

// Column 0 has weight 0, and column 1 has weight but carries a NewMask1 value. The plain pick
// returns -1, and the masked pick returns location 0.
TEST_F(PatternChoiceTest, MutedAndWeightlessRowsChooseNothing) {
    Cell(5, 0, 0);
    Cell(5, 1, 4);
    SV->NewMask1[5][1] = 0x80;
    Finish();
    EXPECT_EQ(SimplePick30(5), -1);
    EXPECT_EQ(MaskedPick30Location(5, true), 0);
}

// In relative bar 7 the bar masks 7, 3 and 1 and unmasked patterns qualify,
// in their order of preference; bar mask 5 never does.
TEST_F(PatternChoiceTest, BarMasksFollowThePhrasePosition) {
    Cell(5, 0, 5, 0);
    Cell(5, 1, 5, 5);
    Cell(5, 2, 5, 3);
    Cell(5, 3, 5, 1);
    Finish();
    AtRelativeBar(7);
    auto counts = Draws(5, 3000);
    EXPECT_EQ(counts.count(1), 0u);
    EXPECT_GT(counts[0], 700);
    EXPECT_GT(counts[2], 700);
    EXPECT_GT(counts[3], 700);

    AtRelativeBar(5);
    counts = Draws(5, 3000);
    EXPECT_EQ(counts.count(2), 0u);  // bar mask 3 is not a choice in bar 5
    EXPECT_GT(counts[1], 700);
    EXPECT_GT(counts[3], 700);

    AtRelativeBar(2);
    counts = Draws(5, 2000);
    EXPECT_EQ(counts.size(), 1u);  // only the unmasked pattern
    EXPECT_EQ(counts.begin()->first, 0);
}

// In bar 4 the weight-9 cell with bar mask 4 wins all 500 draws over the weight-8 cell. In bar 3
// its mask fails, and the weight-8 cell wins all 500.
TEST_F(PatternChoiceTest, APassingWeightNineWinsAndAFailingOneDoesNot) {
    Cell(5, 0, 8);
    Cell(5, 1, 9, 4);
    Finish();
    AtRelativeBar(4);
    auto counts = Draws(5, 500);
    EXPECT_EQ(counts[1], 500);
    AtRelativeBar(3);
    counts = Draws(5, 500);
    EXPECT_EQ(counts[0], 500);
}

// Only column 0 carries the jump mask, and the unmasked column 1 keeps the row pickable. Over the
// twelve next roots from root 7, column 0 appears only when the tonic factor falls by 6 or 7,
// which happens for exactly two of them. With 300 draws a qualifying column 0 is all but sure to
// be picked.
TEST_F(PatternChoiceTest, JumpMasksFollowTheRootMovement) {
    Cell(5, 0, 5);
    SV->ChordMask[5][0] = CalculatedChordMask(0, -5);  // bass: down a fourth or fifth
    Cell(5, 1, 5);
    Finish();
    TFactor = 0;
    LowestStartNote = 45;
    int passes = 0;
    for (int next = 0; next < 12; ++next) {
        ThisRoot = 7;
        NextRoot = next;
        GetTonicFactor();
        GetNextTonicFactor();
        const auto counts = Draws(5, 300);
        const int down = TonicFactor - NextTonicFactor;
        const bool wanted = down == 6 || down == 7;
        EXPECT_EQ(counts.count(0) > 0, wanted) << "next root " << next;
        passes += wanted ? 1 : 0;
    }
    EXPECT_EQ(passes, 2);
}

// The half-octave mask splits roots by their register in the bass octave:
// E flat up to A flat (G sharp) are the high half, A up to D the low one,
// whatever the key the root is counted from.
TEST_F(PatternChoiceTest, RegisterMasksSplitTheRootsAtAFlat) {
    Cell(5, 0, 5);
    SV->NewMask2[5][0] = CalculatedMask2(2, 0);  // high roots
    Cell(5, 1, 5);
    SV->NewMask2[5][1] = CalculatedMask2(1, 0);  // low roots
    Finish();
    struct Case {
        const char* chord;
        int key;   // pitch class of the song key
        int root;  // root relative to the key
        bool high;
    };
    const Case cases[] = {{"Ab in E flat", 3, 5, true},  {"G# in E", 4, 4, true},
                          {"Ab in C", 0, 8, true},       {"G in C", 0, 7, true},
                          {"Eb in B flat", 10, 5, true}, {"A in C", 0, 9, false},
                          {"D in G", 7, 7, false},       {"C# in A", 9, 4, false}};
    // The sounding pitch class is (key + root) % 12. Ab in E flat is 3 + 5 = 8 (high), D in G is
    // 14 % 12 = 2 (low), and C# in A is 13 % 12 = 1 (low).
    for (const Case& c : cases) {
        TFactor = uint8_t(c.key);
        ThisRoot = c.root;
        NextRoot = c.root;
        const auto counts = Draws(5, 50);
        EXPECT_EQ(counts.count(0) > 0, c.high) << c.chord;
        EXPECT_EQ(counts.count(1) > 0, !c.high) << c.chord;
    }
}

TEST_F(PatternChoiceTest, ChordTypeMasksAcceptTheirCompanions) {
    struct Case {
        uint8_t chord;  // chord type number
        uint8_t mask;
        bool passes;
    };
    const Case cases[] = {{1, 1, true},   {1, 2, true},   {1, 11, true},  {1, 3, false},
                          {16, 3, true},  {16, 4, true},  {19, 3, false}, {64, 9, true},
                          {64, 11, true}, {64, 1, false}, {33, 6, true},  {0, 1, false}};
    // Each case rewrites the single cell at location 1 and reruns Finish. A pick that is not 0
    // means the chord type passed the mask.
    for (const Case& c : cases) {
        SV->Location[5][0] = 1;
        SV->Weight[5][0] = 5;
        SV->ChordMask[5][0] = CalculatedChordMask(c.mask, 0);
        Finish();
        ThisActualChord = c.chord;
        EXPECT_EQ(MaskedPick30Location(5, true) != 0, c.passes)
            << "chord " << int(c.chord) << " mask " << int(c.mask);
    }
}

// At a style tempo of 100 the slow cell qualifies at song tempo 74 and is refused at 75.
TEST_F(PatternChoiceTest, TempoMasksCompareWithTheStyleTempo) {
    SV->Tempo = 100;
    Cell(5, 0, 5);
    SV->NewMask1[5][0] = CalculatedMask1(0, 1);  // slow
    Finish();
    SongNewTempo = 74;
    EXPECT_NE(MaskedPick30Location(5, true), 0);
    SongNewTempo = 75;
    EXPECT_EQ(MaskedPick30Location(5, true), 0);
}

// With a two-beat chunk, beat mask 3 refuses beat 1 and accepts beat 3. With a four-beat chunk the
// same cell is chosen on beat 1.
TEST_F(PatternChoiceTest, BeatMasksOnlyForShortChunksOutsideTheDrums) {
    Cell(6, 0, 5);
    SV->Mask[6][0] = CalculatedBarBeatMask(0, 3, true);
    Finish();
    ReducedProcessNumber = 2;
    BeatTotal = 1;
    EXPECT_EQ(MaskedPick30Location(6, true), 0);
    BeatTotal = 3;
    EXPECT_NE(MaskedPick30Location(6, true), 0);
    ReducedProcessNumber = 4;
    BeatTotal = 1;
    EXPECT_NE(MaskedPick30Location(6, true), 0);
}

// Both drum endings come from row 3: Drum1 from column 4 even with weight 0, and Drum2 from column
// 5. The bass ending is column 4 of row 12 even though column 0 also has weight, and the piano
// ending is column 4 of row 21.
TEST_F(PatternChoiceTest, EndingsTakeTheDrumsColumn) {
    Cell(3, 4, 0);
    Cell(3, 5, 5);
    Cell(12, 4, 5);
    Cell(12, 0, 5);
    Cell(21, 4, 5);
    Finish();
    PickTheEndings();
    EXPECT_EQ(Drum1EndingLocation, SV->Location[3][4]);
    EXPECT_EQ(Drum2EndingLocation, SV->Location[3][5]);
    EXPECT_EQ(BassEndingLocation, SV->Location[12][4]);
    EXPECT_EQ(PianoEndingLocation, SV->Location[21][4]);
}

// A four-beat chunk in substyle A reads row 5, and a two-beat chunk reads row 6. Mode 61 in bar 1
// moves a four-beat chunk to row 9, and a one-beat chunk in B also returns row 9's location.
TEST_F(PatternChoiceTest, TheBassRowFollowsSubstyleAndChunkLength) {
    Cell(5, 0, 5);
    Cell(6, 0, 5);
    Cell(9, 0, 5);
    Finish();
    ReducedProcessNumber = 4;
    EXPECT_EQ(PicktheBassLocation(), SV->Location[5][0]);
    EXPECT_EQ(SSRow, 5);
    ReducedProcessNumber = 2;
    EXPECT_EQ(PicktheBassLocation(), SV->Location[6][0]);
    RCModeArray()[1] = 3 * 20 + 1;  // substyle B
    ReducedProcessNumber = 4;
    EXPECT_EQ(PicktheBassLocation(), SV->Location[9][0]);
    ReducedProcessNumber = 1;  // no B row of one beat: the panic pattern
    EXPECT_EQ(PicktheBassLocation(), SV->Location[9][0]);
}

// Percent 0 never hits and 100 always does. For 30% over 1000 tries the standard deviation is
// about 14.5, so the margin of 60 is about four of them.
TEST(GenerationChances, NoneAndAll) {
    SeedRandom(5);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(ThisTimePercent(0));
        EXPECT_TRUE(ThisTimePercent(100));
        hits += ThisTimePercent(30) ? 1 : 0;
    }
    EXPECT_NEAR(hits, 300, 60);
}

}  // namespace
