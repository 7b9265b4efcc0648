// The guitar as a guitarist plays it: a guitar macro pattern strums the
// chord's shape from the guitar phrase library down and up across the six
// string channels, picks its bass note, and the shape is the one the chord
// diagram draws; the pump strums the chord on every beat with its accents;
// and the phrase picker keeps to its fret window and filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "arrange/generation_driver.h"
#include "arrange/guitar_pump.h"
#include "core/chord/chord_entry.h"
#include "guitar_fixture.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

using namespace guitar_test;

constexpr int kFirstStringChannel = 10;  // zero-based channel of string 0
const std::set<int> kF7 = {5, 9, 0, 3};  // the blues' first chord in F
const std::set<int> kBb7 = {10, 2, 5, 8};

struct StringNote {
    int32_t stamp;
    int string;  // 0 = high E
    int pitch;
    int velocity;
    int duration;
};

// The string notes of a track from `from` to before `to`, in track order.
std::vector<StringNote> StringNotes(int tk, int32_t from, int32_t to) {
    std::vector<StringNote> notes;
    for (const BigEvent& ev : generation_test::Events(tk)) {
        const int channel = ev.Data[0] & 0x0F;
        if (!IsMIDINote(ev) || channel < kFirstStringChannel || ev.Stamp < from || ev.Stamp >= to)
            continue;
        notes.push_back({ev.Stamp, channel - kFirstStringChannel, ev.Data[1], ev.Data[2], ev.Dur});
    }
    return notes;
}

std::set<int> PitchClasses(const std::vector<StringNote>& notes) {
    std::set<int> classes;
    for (const StringNote& n : notes)
        classes.insert(n.pitch % 12);
    return classes;
}

// Every note is its string's open note plus a fret on the neck.
void ExpectOnTheNeck(const std::vector<StringNote>& notes) {
    for (const StringNote& n : notes) {
        const int fret = n.pitch - Open[0][n.string];
        EXPECT_GE(fret, 0) << n.pitch;
        EXPECT_LE(fret, 24) << n.pitch;
    }
}

class GuitarStrumTest : public GuitarTest {
  protected:
    void SetUp() override {
        GuitarTest::SetUp();
        if (!Shared2)
            Shared2 = static_cast<TShared2*>(std::calloc(1, sizeof(TShared2)));
    }
    void Generate() {
        LoadSource(kStrumStyle);
        Blues(1);
        SeedRandom(3);
        PlayLoopChosen(1, true);
        ASSERT_TRUE(ImmediatePlayBack);
        bar1_ = TickOfAnyBar(1);
    }
    int32_t bar1_ = 0;
};

TEST_F(GuitarStrumTest, AMacroPatternStrumsTheChordShapeDownAndUp) {
    Generate();
    const int32_t spread = MSToTicks(GetStyleByte(113, 50));

    // The down-stroke on the first beat: low string first, centred on the beat.
    const auto down = StringNotes(3, bar1_ - 30, bar1_ + 30);
    ASSERT_GE(down.size(), 4u);
    for (size_t i = 1; i < down.size(); ++i) {
        EXPECT_LT(down[i].string, down[i - 1].string);
        EXPECT_GE(down[i].stamp, down[i - 1].stamp);
    }
    EXPECT_LT(down.front().stamp, bar1_);
    EXPECT_GT(down.back().stamp, bar1_);
    EXPECT_LE(down.back().stamp - down.front().stamp, spread);
    ExpectOnTheNeck(down);
    const std::set<int> shape = PitchClasses(down);
    EXPECT_TRUE(std::includes(kF7.begin(), kF7.end(), shape.begin(), shape.end()));
    EXPECT_TRUE(shape.count(5) && shape.count(9) && shape.count(3));  // root, third, seventh

    // The up-stroke on the off-beat: high string first, never the two lowest.
    const auto up = StringNotes(3, bar1_ + 30, bar1_ + 90);
    ASSERT_GE(up.size(), 3u);
    for (size_t i = 1; i < up.size(); ++i)
        EXPECT_GT(up[i].string, up[i - 1].string);
    for (const StringNote& n : up)
        EXPECT_LE(n.string, 3);
    const std::set<int> upShape = PitchClasses(up);
    EXPECT_TRUE(std::includes(kF7.begin(), kF7.end(), upShape.begin(), upShape.end()));

    // Beat three: one bass note, the chord's fifth on a low string.
    const auto bass = StringNotes(3, bar1_ + 230, bar1_ + 250);
    ASSERT_EQ(bass.size(), 1u);
    EXPECT_GE(bass[0].string, 4);
    EXPECT_EQ(bass[0].pitch % 12, 0);

    // Bar 2 changes to B flat 7 and strums its shape.
    const auto bar2 = StringNotes(3, TickOfAnyBar(2) - 30, TickOfAnyBar(2) + 30);
    ASSERT_GE(bar2.size(), 4u);
    const std::set<int> next = PitchClasses(bar2);
    EXPECT_TRUE(std::includes(kBb7.begin(), kBb7.end(), next.begin(), next.end()));

    // A string never rings on when it is struck again.
    int32_t ends[6] = {};
    for (const StringNote& n : StringNotes(3, 0, TickOfAnyBar(14))) {
        EXPECT_LT(ends[n.string], n.stamp + 1) << "string " << n.string;
        ends[n.string] = n.stamp + n.duration;
    }

    // The chord diagram of bar 1 draws the shape that was strummed.
    JVWI->CampfireChordDiagramType = 1;
    ChordDiagram diagram{};
    int32_t offset = 0, capo = 0;
    uint8_t strings = 0;
    ASSERT_TRUE(GetChordDiagram(1, 1, diagram, offset, capo, strings));
    EXPECT_EQ(strings, 6);
    std::set<int> drawn;
    for (int s = 0; s < 6; ++s) {
        for (int row = 0; row <= 6; ++row) {
            if (diagram[s][row] == 1)
                drawn.insert((Open[0][s] + offset + row) % 12);  // row + offset is the fret
        }
    }
    EXPECT_EQ(drawn, shape);
}

TEST_F(GuitarStrumTest, ThePumpStrumsTheChordOnEveryBeatWithItsAccents) {
    NewVar->xQPPumpingEnableNotes = true;
    SongPlayAlongChannel = 8;
    JVWI->TutorGuitarPatch = 1;
    Generate();
    const auto events = generation_test::Events(7);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().Data[0], 0xC7);  // the tutor's guitar on channel 8
    EXPECT_EQ(events.front().Data[1], 25);

    int loudest[4] = {};
    int32_t spread[4] = {};
    for (int beat = 0; beat < 4; ++beat) {
        SCOPED_TRACE(beat);
        const int32_t at = bar1_ + 120 * beat;
        const auto strum = StringNotes(7, at - 30, at + 30);
        ASSERT_GE(strum.size(), 4u);
        const std::set<int> shape = PitchClasses(strum);
        EXPECT_TRUE(std::includes(kF7.begin(), kF7.end(), shape.begin(), shape.end()));
        ExpectOnTheNeck(strum);
        for (const StringNote& n : strum) {
            loudest[beat] = std::max(loudest[beat], n.velocity);
            EXPECT_EQ(n.duration, beat % 2 == 0 ? 110 : 40);
        }
        spread[beat] = strum.back().stamp - strum.front().stamp;
    }
    // Two and four are accented and strummed more slowly than one and three.
    EXPECT_GT(loudest[1], loudest[0]);
    EXPECT_GT(loudest[3], loudest[2]);
    EXPECT_GT(spread[1], spread[0]);
    // Bar 2 pumps the next chord.
    const std::set<int> next =
        PitchClasses(StringNotes(7, TickOfAnyBar(2) - 30, TickOfAnyBar(2) + 30));
    EXPECT_TRUE(std::includes(kBb7.begin(), kBb7.end(), next.begin(), next.end()));
}

TEST_F(GuitarStrumTest, WithoutThePumpItsTrackStaysEmpty) {
    NewVar->xQPPumpingEnableNotes = false;
    Generate();
    EXPECT_TRUE(StringNotes(7, 0, TickOfAnyBar(20)).empty());
}

// Chord diagrams of open chords, of a barre chord up the neck, and of the
// instruments with fewer strings.
TEST_F(GuitarStrumTest, ChordDiagramsDrawTheShapeWithItsFretOffset) {
    SongKeyNum = 1;  // C
    ASSERT_EQ(ValidateAndAssignEnteredString("G", 0, 0), kEntryChordsAssigned);
    ASSERT_EQ(ValidateAndAssignEnteredString("D", 2, 0), kEntryChordsAssigned);
    ChordDiagram diagram{};
    int32_t offset = 0, capo = 0;
    uint8_t strings = 0;
    JVWI->CampfireChordDiagramType = 0;
    EXPECT_FALSE(GetChordDiagram(1, 1, diagram, offset, capo, strings));

    // Open G from the open-chord database: frets 3 2 0 0 0 3, low E first.
    JVWI->CampfireChordDiagramType = 4;
    QPTargetRootFret = 99;
    ASSERT_TRUE(GetChordDiagram(1, 1, diagram, offset, capo, strings));
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(strings, 6);
    const int openG[6] = {3, 0, 0, 0, 2, 3};  // string 0 (high E) first
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(diagram[s][openG[s]], 1) << "string " << s;

    // D as a barre chord at frets 5 to 7: offset 4, rows 1 to 3.
    JVWI->CampfireChordDiagramType = 1;
    QPTargetRootFret = 99;
    ASSERT_TRUE(GetChordDiagram(2, 1, diagram, offset, capo, strings));
    EXPECT_EQ(offset, 4);
    EXPECT_EQ(diagram[5][0], -1);  // the low E string is not played
    for (int s = 0; s < 5; ++s) {
        int row = -1;
        for (int r = 0; r <= 6; ++r)
            row = diagram[s][r] == 1 ? r : row;
        EXPECT_GE(row, 1) << "string " << s;
        EXPECT_LE(row, 3) << "string " << s;
    }

    // A ukulele has four strings; a banjo five (no phrases: nothing drawn).
    JVWI->CampfireChordDiagramType = 5;
    ASSERT_TRUE(GetChordDiagram(1, 1, diagram, offset, capo, strings));
    EXPECT_EQ(strings, 4);
    EXPECT_EQ(diagram[4][0], -1);
    EXPECT_EQ(diagram[5][0], -1);
    JVWI->CampfireChordDiagramType = 7;
    EXPECT_FALSE(GetChordDiagram(1, 1, diagram, offset, capo, strings));
    EXPECT_EQ(strings, 5);
}

TEST_F(GuitarStrumTest, TheTargetRootFretStaysInsideTheFretWindow) {
    // With frets 2 to 8, G's root is at fret 10 on the A string (outside) and
    // at fret 3 on the low E string.
    SongKeyNum = 1;
    ThisRoot = 7;
    QPLowFretLimit = 2;
    QPHighFretLimit = 8;
    QPLastRootFret = 5;
    CalculateNextQPTargetRootFret(false, 0);
    EXPECT_EQ(QPTargetRootFret, 3);
    EXPECT_EQ(QPTargetRootString, 6);
    // C: fret 3 on the A string, fret 8 on the low E; both inside, A is nearer
    // the last root.
    ThisRoot = 0;
    QPLastRootFret = 3;
    CalculateNextQPTargetRootFret(false, 0);
    EXPECT_EQ(QPTargetRootFret, 3);
    EXPECT_EQ(QPTargetRootString, 5);
}

TEST_F(GuitarStrumTest, PhraseFiltersPassAtAHundredAndNeverAtZero) {
    JVWI->Gtut = 0;  // filters 100, 0, 0, ...
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(PhraseFilterAllowable(true, 0));
        EXPECT_FALSE(PhraseFilterAllowable(true, 1));
    }
}

}  // namespace
