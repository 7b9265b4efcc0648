// Bass strings: where each note lands at the starting hand position, how a
// new chord and long fretted notes move the hand, notes that already carry a
// string, and the open A string for long roots on a new chord's beat.
#include <gtest/gtest.h>

#include <vector>

#include "core/globals_gen.h"
#include "core/random_source.h"
#include "edit/bass_track_conversion.h"
#include "edit/fretboard_tables.h"
#include "song/record_fixture.h"

namespace {

struct Note {
    int32_t stamp;
    uint8_t note;
    uint16_t dur = 100;
    uint8_t status = 0x90;
};

constexpr int kNoString = -1;
constexpr int32_t kBar1 = 960;  // beat 1 of the first played bar
constexpr int32_t kBeat = 120;

class BassConversionTest : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        LayOutTimeline({1, 2, 3, 4});
    }
    static void ChordAt(int sheetBar, int beat) { (*BarChordNum)[sheetBar][beat] = 1; }

    static void Write(const std::vector<Note>& notes) {
        TTrack& t = *Tr[0];
        t.PrepareTrackToCompose();
        for (const Note& n : notes)
            t.AppendThisEv(n.stamp, n.status, n.note, 100, n.dur);
        t.FinishTrackCompose();
    }
    // The string of every event, from its channel.
    static std::vector<int> Strings() {
        std::vector<int> strings;
        for (uint16_t i = 0; i < Tr[0]->PlayEvCount; ++i) {
            const int ch = At(0, i).Data[0] & 0x0F;
            strings.push_back(ch >= 10 ? ch - 10 : kNoString);
        }
        return strings;
    }
    static std::vector<int> Convert(const std::vector<Note>& notes) {
        Write(notes);
        ConvertBassTrack(0);
        return Strings();
    }
};

TEST_F(BassConversionTest, EachNoteFindsItsStringAtTheStartingPosition) {
    // Position 2: E 30..34, A 35..39, D 40..44, G 45..49; below and above go
    // to the outer strings.
    const struct {
        uint8_t note;
        int string;
    } cases[] = {{26, 3}, {28, 3}, {30, 3}, {34, 3}, {35, 2}, {39, 2},
                 {40, 1}, {44, 1}, {45, 0}, {49, 0}, {50, 0}, {70, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.note));
        EXPECT_EQ(Convert({{kBar1, c.note}}), std::vector<int>{c.string});
        EXPECT_EQ(CurFB, kBassFretboard);
    }
}

TEST_F(BassConversionTest, ALowE1OnANewChordStaysAtPositionTwoOnTheEString) {
    ChordAt(1, 1);
    // The hand cannot go below position 2; the following B flat (34) shows it
    // stayed there: one fret lower it would lie on the A string.
    EXPECT_EQ(Convert({{kBar1, 28}, {kBar1 + kBeat, 34}}), (std::vector<int>{3, 3}));
}

TEST_F(BassConversionTest, ANewChordMovesTheHandToFitTheNextTwoBars) {
    ChordAt(1, 1);
    // A2 (45) is on the G string at position 2 and on the A string at 9.
    const struct {
        const char* what;
        int32_t start;
        uint8_t top;
        int string;
    } cases[] = {
        {"up to G3 moves to position 9", kBar1, 55, 2},
        {"within reach stays at 2", kBar1, 45, 0},
        {"65 ticks early still counts on the beat", kBar1 - 65, 55, 2},
        {"66 ticks early is before the chord", kBar1 - 66, 55, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto strings =
            Convert({{c.start, 45}, {kBar1 + kBeat, 33}, {kBar1 + 2 * kBeat, c.top}});
        EXPECT_EQ(strings[0], c.string);
    }
}

TEST_F(BassConversionTest, OnlyNotesLongerThan30TicksSteerTheHand) {
    // D3 (50) is fret 7 on the G string: a steering note moves the hand to
    // position 6, where A2 (45) lies on the D string rather than the G string.
    const struct {
        uint16_t dur;
        int string;
    } cases[] = {{31, 1}, {30, 0}, {200, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dur);
        EXPECT_EQ(Convert({{kBar1, 50, c.dur}, {kBar1 + 2 * kBeat, 45}}),
                  (std::vector<int>{0, c.string}));
    }
}

TEST_F(BassConversionTest, NotesThatHaveAStringAndOtherEventsAreLeftAlone) {
    ChordAt(1, 1);
    const std::vector<Note> notes = {
        {kBar1 - 10, 0, 0, 0xC0},                                        // patch
        {kBar1, 45, 100, 0x9F},                                          // channel 16
        {kBar1, 33, 100, 0x9A},                                          // channel 11
        {kBar1 + kBeat, 36, 100, 0x94},   {kBar1 + kBeat, 40, 0, 0x90},  // no duration: not a note
        {kBar1 + 2 * kBeat, 64, 0, 0xB0},
    };
    Write(notes);
    std::vector<BigEvent> before;
    for (uint16_t i = 0; i < Tr[0]->PlayEvCount; ++i)
        before.push_back(At(0, i));
    ConvertBassTrack(0);
    ASSERT_EQ(Tr[0]->PlayEvCount, before.size());
    for (uint16_t i = 0; i < Tr[0]->PlayEvCount; ++i) {
        SCOPED_TRACE(i);
        const BigEvent ev = At(0, i);
        EXPECT_EQ(ev.Stamp, before[i].Stamp);
        EXPECT_EQ(ev.Dur, before[i].Dur);
        EXPECT_EQ(ev.Data[1], before[i].Data[1]);
        EXPECT_EQ(ev.Data[2], before[i].Data[2]);
        if (i != 3) {
            EXPECT_EQ(ev.Data[0], before[i].Data[0]);
        }
    }
    EXPECT_EQ(At(0, 3).Data[0], 0x90 | 12);  // channel 5 to the A string
}

TEST_F(BassConversionTest, AnEmptyTrackOrAMissingOneIsLeftAlone) {
    CurFB = 0;
    Write({});
    ConvertBassTrack(0);
    EXPECT_EQ(Tr[0]->PlayEvCount, 0);
    EXPECT_EQ(CurFB, kBassFretboard);
    ConvertBassTrack(200);
    ConvertBassTrack(kTrackCount);
}

// The open A string, tried over many seeds: the chance applies only where
// every condition holds, and once taken a run of A notes stays open.
class OpenStringTest : public BassConversionTest {
  protected:
    static constexpr int kSeeds = 60;
    static constexpr int kOpenA = 2;
    static constexpr int kFrettedA = 3;  // fret 5 of the E string near position 2

    // How many seeds put the first note on the open A string.
    int OpenChoices(const std::vector<Note>& notes) {
        int open = 0;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            SeedRandom(seed);
            const auto strings = Convert(notes);
            size_t first = 0;
            while (notes[first].note != 33)
                ++first;
            open += strings[first] == kOpenA;
        }
        return open;
    }
};

TEST_F(OpenStringTest, IsChosenOnlyForALongRootOnANewChordsBeat) {
    const struct {
        const char* what;
        bool chord;
        std::vector<Note> notes;
        bool possible;
    } cases[] = {
        {"long root on the beat", true, {{kBar1, 33, 100}}, true},
        {"longer root", true, {{kBar1, 33, 300}}, true},
        {"20 ticks after the beat", true, {{kBar1 + 19, 33, 100}}, true},
        {"no chord", false, {{kBar1, 33, 100}}, false},
        {"80 ticks long", true, {{kBar1, 33, 80}}, false},
        {"off the beat", true, {{kBar1 + 20, 33, 100}}, false},
        {"100 ticks after the last steering note",
         true,
         {{kBar1 - 100, 40, 50}, {kBar1, 33, 100}},
         false},
        {"101 ticks after it", true, {{kBar1 - 101, 40, 50}, {kBar1, 33, 100}}, true},
        {"a later A without a new chord",
         true,
         {{kBar1, 36, 100}, {kBar1 + 4 * kBeat, 33, 100}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        (*BarChordNum)[1][1] = c.chord ? 1 : 0;
        const int open = OpenChoices(c.notes);
        if (c.possible) {
            EXPECT_GT(open, 0);
            EXPECT_LT(open, kSeeds);
        } else {
            EXPECT_EQ(open, 0);
        }
    }
}

TEST_F(OpenStringTest, ARunOfAStaysOpenUntilAnotherNote) {
    ChordAt(1, 1);
    const std::vector<Note> notes = {{kBar1, 33, 100},
                                     {kBar1 + kBeat, 33, 100},
                                     {kBar1 + 2 * kBeat, 33, 100},
                                     {kBar1 + 3 * kBeat, 36, 100},
                                     {kBar1 + 4 * kBeat, 33, 100}};
    int open = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SeedRandom(seed);
        const auto strings = Convert(notes);
        const int a = strings[0];
        ASSERT_TRUE(a == kOpenA || a == kFrettedA);
        open += a == kOpenA;
        EXPECT_EQ(strings[1], a);
        EXPECT_EQ(strings[2], a);
        EXPECT_EQ(strings[3], 3);
        EXPECT_EQ(strings[4], kFrettedA);  // no new chord in bar 2
    }
    EXPECT_GT(open, 0);
}

TEST_F(OpenStringTest, TheOpenDStringTooForALongRoot) {
    ChordAt(1, 1);
    // D2 (38): open D string, A string at position 2, or E string when the
    // hand moved up to 7 at random.
    int open = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SeedRandom(seed);
        const auto strings = Convert({{kBar1, 38, 300}, {kBar1 + kBeat, 38, 100}});
        ASSERT_GE(strings[0], 1);
        ASSERT_LE(strings[0], 3);
        EXPECT_EQ(strings[1], strings[0]);
        open += strings[0] == 1;
    }
    EXPECT_GT(open, 0);
    EXPECT_LT(open, kSeeds);
}

TEST_F(BassConversionTest, ANewChordNowAndThenMovesTheHandUpFiveFrets) {
    ChordAt(1, 1);
    // D2 (40) is on the D string at position 2 and on the A string at 7; the
    // move needs the next bars to stay five notes above the E string.
    const struct {
        const char* what;
        uint8_t other;
        bool moves;
    } cases[] = {{"next notes high enough", 47, true}, {"a note too low", 34, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int moved = 0;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SeedRandom(seed);
            const auto strings = Convert({{kBar1, 40}, {kBar1 + kBeat, c.other}});
            ASSERT_TRUE(strings[0] == 1 || strings[0] == 2) << strings[0];
            moved += strings[0] == 2;
        }
        EXPECT_EQ(moved > 0, c.moves);
    }
}

}  // namespace
