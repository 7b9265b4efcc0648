// Pedal bass over a blues: a section marked on bar 5 for two bars plays only
// the pedal notes of its type at the type's places, shifted a beat late for
// types 1 and 2, and the style's bass resumes on bar 7 in time; middle
// choruses can refuse the pedal, a locked bass track gets none, and a pedal
// on the second bar of a two-bar chord is still played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arrange/bass_generation_loop.h"
#include "arrange/generation_driver.h"
#include "arrange/style_file/style_storage.h"
#include "core/chord/chord_arrays.h"
#include "core/random_source.h"
#include "generation_fixture.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

// B flat 1: the pedal note of bar 5's B flat 7 (the low pedal is written
// below E3 and sounds an octave lower, as every bass note), and its octave.
constexpr int kLow = 34;
constexpr int kHigh = kLow + 12;

struct PedalNote {
    int32_t at;  // ticks from the start of bar 5
    bool high;
    int32_t dur;
    int32_t boost = 0;  // velocity above 80
};
using Pattern = std::vector<PedalNote>;

struct Played {
    int32_t at;
    int note;
    int velocity;
    int32_t dur;
};

// A bar of three beats for the 3/4 case: root, fifth, third.
const char* const kSmallWaltz = R"(
style SMALLW
name Small Waltz
tempo 120 90 150
beats 3
feel even
patch bass 34
pattern drums a weight 5
  kick  9... .... ....
  hat   7.5. 7.5. 7.5.
end
pattern bass a-bar weight 5
  C3/q:100 G2/q E2/q
end
)";

// Every pattern of the section as the product of each bar's choices.
std::vector<Pattern> Product(const std::vector<std::vector<Pattern>>& bars) {
    std::vector<Pattern> all{{}};
    for (const auto& choices : bars) {
        std::vector<Pattern> next;
        for (const Pattern& head : all) {
            for (const Pattern& tail : choices) {
                Pattern p = head;
                p.insert(p.end(), tail.begin(), tail.end());
                next.push_back(p);
            }
        }
        all = next;
    }
    return all;
}

// What each type may play over two bars of four beats. `f` is the feel value
// (60 straight, 85 swing), `t` type 2's upbeat, `evenBar[a2]` whether the
// a2-th bar counts as an even relative bar for type 1, `oddSection` whether
// the section starts on an odd relative bar (types 3 and 4 differ only in
// their chances).
std::vector<Pattern> FourFourSection(int type, int32_t f, int32_t t, const bool evenBar[2]) {
    std::vector<std::vector<Pattern>> bars;
    for (int a2 = 0; a2 < 2; ++a2) {
        const int32_t b = 480 * a2;
        const bool last = a2 == 1;
        std::vector<Pattern> choices;
        switch (type) {
            case 1: {
                const int32_t s = b + 120;  // a beat late
                const int32_t close = last ? 115 : 235;
                choices = {{{s, false, 235}, {s + 240, false, close}},
                           {{s, false, 235}, {s + 240, true, close}}};
                if (evenBar[a2]) {
                    choices.push_back(
                        {{s, false, 195}, {s + 200, false, 30, 10}, {s + 240, true, close}});
                    choices.push_back(
                        {{s, false, 195}, {s + 200, true, 30, 10}, {s + 240, false, close}});
                }
                break;
            }
            case 2: {
                Pattern p;
                if (a2 == 0)
                    p.push_back({t, true, 105 - t});
                p.push_back({b + 120, false, t + 115});
                p.push_back({b + 240 + t, true, 105 - t});
                if (last) {
                    p.push_back({b + 360, false, 115});
                } else {
                    p.push_back({b + 360, false, t + 115});
                    p.push_back({b + 480 + t, true, 105 - t});
                }
                choices = {p};
                break;
            }
            case 3:
                choices = {{{b, false, 235}, {b + 240, false, 235}},
                           {{b, false, 235}, {b + 240, true, 235}}};
                break;
            case 4:
                choices = {{{b, false, 475}},
                           {{b, false, f + 355}, {b + f + 360, false, 115 - f}},
                           {{b, false, f + 355}, {b + f + 360, true, 115 - f}}};
                break;
            default: {
                Pattern p;
                for (int beat = 0; beat < 4; ++beat) {
                    p.push_back({b + 120 * beat, false, f - 5});
                    p.push_back({b + 120 * beat + f, false, 115 - f});
                }
                choices = {p};
                break;
            }
        }
        bars.push_back(choices);
    }
    return Product(bars);
}

bool Matches(const std::vector<Played>& played, const Pattern& p, int32_t start) {
    if (played.size() != p.size())
        return false;
    for (size_t i = 0; i < p.size(); ++i) {
        const int low = 75 + p[i].boost;  // Note adds -5..+14 to the velocity
        if (played[i].at != start + p[i].at || played[i].note != (p[i].high ? kHigh : kLow) ||
            played[i].dur != p[i].dur || played[i].velocity < low || played[i].velocity > low + 19)
            return false;
    }
    return true;
}

std::string Show(const std::vector<Played>& played, int32_t start) {
    std::string s;
    for (const Played& n : played)
        s += "(" + std::to_string(n.at - start) + " " + std::to_string(n.note) + " v" +
             std::to_string(n.velocity) + " d" + std::to_string(n.dur) + ") ";
    return s;
}

class PedalBassTest : public GenerationTest {
  protected:
    void SetUp() override {
        GenerationTest::SetUp();
        SongVaryMiddleStyle = false;
    }
    void Pedal(int sheetBar, int type, int bars) {
        SetPedalBassType(sheetBar, uint8_t(type), 0);
        SetPedalBassNumBars(sheetBar, uint8_t(bars), 0);
    }
    // The run up to the bass track, so that the velocities are the writer's.
    void WriteBass(uint32_t seed, bool straight) {
        uint8_t playType = 1;
        SetupPriorToPlayLoop(playType);
        AdjustVariables();
        AssignPanicLocations();
        AssignRCChordsEndBar();
        AssignTheOverallTimeSigNumerator();
        F4StyleIsStraight = straight;
        for (uint8_t tk = 0; tk <= 4; ++tk) {
            if (!TrackLocked(tk))
                Tr[tk]->PrepareTrackToCompose();
        }
        SeedRandom(seed);
        WriteBassTrack();
        for (uint8_t tk = 0; tk <= 4; ++tk) {
            if (!TrackLocked(tk))
                Tr[tk]->FinishTrackCompose();
        }
    }
    static std::vector<Played> Notes(int32_t from, int32_t to) {
        std::vector<Played> notes;
        TTrack& t = *Tr[0];
        for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            if ((ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] > 0 && ev.Stamp >= from && ev.Stamp < to)
                notes.push_back({ev.Stamp, ev.Data[1], ev.Data[2], ev.Dur});
        }
        return notes;
    }
    // Events in order, every note inside the song and ended.
    static void ExpectWellFormed() {
        const int32_t end = TickOfAnyBar(Shared->RCTotalBarsSmall + 3);
        TTrack& t = *Tr[0];
        int32_t previous = 0;
        for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            EXPECT_GE(ev.Stamp, previous);
            previous = ev.Stamp;
            if ((ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] > 0) {
                EXPECT_GT(ev.Dur, 0) << ev.Stamp;
                EXPECT_LE(ev.Stamp + ev.Dur, end);
            }
        }
    }
    // The small style's bass on a bar: root, fifth, third (, fifth).
    static void ExpectStyleBass(int bar, int root, int beats) {
        const int offsets[4] = {0, 7, 4, 7};
        const int32_t s = TickOfAnyBar(bar);
        const auto notes = Notes(s, s + beats * 120);
        ASSERT_EQ(int(notes.size()), beats) << "bar " << bar << ": " << Show(notes, s);
        for (int beat = 0; beat < beats; ++beat) {
            EXPECT_EQ(notes[beat].at, s + 120 * beat) << "bar " << bar;
            EXPECT_EQ(notes[beat].note % 12, (root + offsets[beat]) % 12) << "bar " << bar;
        }
    }
};

struct TypeCase {
    int type;
    bool straight;
};

class PedalTypeTest : public PedalBassTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(PedalTypeTest, BarsFiveAndSixPlayOnlyThePedal) {
    const TypeCase c = GetParam();
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    StyleBeats = 4;
    Blues(1);
    Pedal(5, c.type, 2);
    const int32_t f = c.straight ? 60 : 85;
    const int32_t t = c.straight ? 60 : 80;  // tempo 120
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        WriteBass(seed, c.straight);
        const bool even[2] = {RelBar(5) % 2 == 0, (RelBar(5) + 1) % 2 == 0};
        const int32_t start = TickOfAnyBar(5);
        ASSERT_EQ(TickOfAnyBar(7), start + 960);
        const auto played = Notes(start, start + 960);
        const auto patterns = FourFourSection(c.type, f, t, even);
        EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(), [&](const Pattern& p) {
            return Matches(played, p, start);
        })) << Show(played, start);
        for (const Played& n : played)
            EXPECT_LE(n.at + n.dur, start + 960);
        ExpectStyleBass(4, 5, 4);
        ExpectStyleBass(7, 5, 4);
        ExpectStyleBass(8, 5, 4);
        ExpectWellFormed();
    }
}

INSTANTIATE_TEST_SUITE_P(Types, PedalTypeTest,
                         testing::Values(TypeCase{1, true}, TypeCase{1, false}, TypeCase{2, true},
                                         TypeCase{2, false}, TypeCase{3, true}, TypeCase{4, true},
                                         TypeCase{4, false}, TypeCase{5, true},
                                         TypeCase{5, false}));

// Bars of other lengths inside a section: whatever the type, the section
// holds only pedal notes, none crosses its end, and bar 7 starts in time.
TEST_F(PedalBassTest, MeterChangesInsideASectionKeepTheTime) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    const int lengths[][2] = {{4, 3}, {3, 4}, {2, 4}, {4, 2}, {1, 4}, {4, 1}};
    for (const auto& beats : lengths) {
        for (int type = 1; type <= 5; ++type) {
            SCOPED_TRACE(std::to_string(type) + ": " + std::to_string(beats[0]) + "/" +
                         std::to_string(beats[1]));
            Blues(1);
            NV->BarTimeSig[5] = uint8_t(beats[0]);
            NV->BarTimeSig[6] = uint8_t(beats[1]);
            NV->BarTimeSig[7] = 4;
            Pedal(5, type, 2);
            WriteBass(uint32_t(type), type % 2 == 0);
            const int32_t start = TickOfAnyBar(5);
            const int32_t next = TickOfAnyBar(7);
            ASSERT_EQ(next - start, 120 * (beats[0] + beats[1]));
            const auto played = Notes(start, next);
            EXPECT_FALSE(played.empty());
            for (const Played& n : played) {
                EXPECT_TRUE(n.note == kLow || n.note == kHigh) << Show(played, start);
                EXPECT_LE(n.at + n.dur, next) << Show(played, start);
            }
            ExpectStyleBass(7, 5, 4);
            ExpectWellFormed();
        }
    }
}

// Type 2's upbeat comes later in slow straight songs.
TEST_F(PedalBassTest, TypeTwoInASlowStraightSongWaitsNinetyTicks) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    Blues(1);
    SongNewTempo = 80;
    Pedal(5, 2, 2);
    WriteBass(3, true);
    const int32_t start = TickOfAnyBar(5);
    const bool even[2] = {false, false};
    const auto played = Notes(start, start + 960);
    EXPECT_TRUE(Matches(played, FourFourSection(2, 60, 90, even)[0], start)) << Show(played, start);
}

// In 3/4 type 1 holds the low note from beat 2 through the next bar's
// beat 1, then to the end of the section.
TEST_F(PedalBassTest, TypeOneInThreeFour) {
    ASSERT_TRUE(Load(Build(kSmallWaltz))) << StyleFileError;
    StyleBeats = uint8_t(GetStyleByte(34, 4));
    ASSERT_EQ(StyleBeats, 3);
    Blues(1);
    Pedal(5, 1, 2);
    WriteBass(4, true);
    const int32_t start = TickOfAnyBar(5);
    ASSERT_EQ(TickOfAnyBar(7), start + 720);
    const auto played = Notes(start, start + 720);
    EXPECT_TRUE(Matches(played, {{120, false, 355}, {480, false, 235}}, start))
        << Show(played, start);
    ExpectStyleBass(4, 5, 3);
    ExpectStyleBass(7, 5, 3);
    ExpectWellFormed();
}

// With pedal bass refused in middle choruses the second of three choruses
// plays the style's bass on bars 17 and 18; the first and last keep the
// pedal.
TEST_F(PedalBassTest, MiddleChorusesCanRefuseThePedal) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    Blues(3);
    Pedal(5, 3, 2);
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        SetAllowPedalBass(allow);
        WriteBass(6, true);
        for (int bar : {5, 17, 29}) {
            const int32_t s = TickOfAnyBar(bar);
            const auto notes = Notes(s, s + 960);
            const bool pedal = std::all_of(notes.begin(), notes.end(), [](const Played& n) {
                return n.note == kLow || n.note == kHigh;
            });
            EXPECT_EQ(pedal, allow || bar != 17) << "bar " << bar << ": " << Show(notes, s);
        }
        if (!allow) {
            ExpectStyleBass(17, 10, 4);
            ExpectStyleBass(18, 10, 4);
        }
        ExpectWellFormed();
    }
}

// A locked bass track gets no pedal, and the pedal marked there leaves the
// piano as it would be without it.
TEST_F(PedalBassTest, ALockedBassTrackGetsNoPedal) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    Blues(1);
    SetSingleTrackLocked(0, true, false);
    WriteBass(5, true);
    const auto piano = Events(2);
    ASSERT_FALSE(piano.empty());
    Pedal(5, 5, 2);
    WriteBass(5, true);
    EXPECT_EQ(Tr[0]->PlayEvCount, 0);
    EXPECT_EQ(Tr[0]->xPlayHd, 0);
    EXPECT_EQ(PedalBassBarWritten, 0);
    EXPECT_TRUE(Same(Events(2), piano));
}

// A Jamvera style through the whole run: the pedal section's notes are the
// pedal's, and the track stays in order and inside the song.
TEST_F(PedalBassTest, AWholeRunWithAJamveraStyle) {
    LoadStyle("JVSWING");
    Blues(2);
    Pedal(5, 2, 2);
    SeedRandom(11);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    for (int bar : {5, 17}) {
        const int32_t s = TickOfAnyBar(bar);
        const auto notes = Notes(s, s + 960);
        EXPECT_EQ(notes.size(), 8u) << "bar " << bar << ": " << Show(notes, s);
        for (const Played& n : notes)
            EXPECT_TRUE(n.note % 12 == 10) << "bar " << bar << ": " << Show(notes, s);
    }
    EXPECT_FALSE(Notes(TickOfAnyBar(7), TickOfAnyBar(8)).empty());
    ExpectWellFormed();
}

// B flat 7 held over bars 5 and 6 (nothing typed on bar 6): with a part
// marker on bar 1, bar 5 is an odd relative bar and the two bars would be one
// chunk. A one-bar pedal on either bar is played there, the other bar keeps
// the style's bass, and bar 7 comes in time.
TEST_F(PedalBassTest, APedalOnOneBarOfAHeldChordLeavesTheOtherBarItsBass) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    for (int pedalBar : {5, 6}) {
        SCOPED_TRACE(pedalBar);
        Blues(1);
        for (int q = 1; q <= 4; ++q)
            (*BarChordNum)[6][q] = (*BarRootNum)[6][q] = (*BarSlashNum)[6][q] = 0;
        NV->BarNewPart[1] = 1;
        Pedal(5, 0, 0);
        Pedal(6, 0, 0);
        Pedal(pedalBar, 3, 1);
        WriteBass(2, true);
        ASSERT_EQ(RelBar(5) % 2, 1);
        ExpectStyleBass(pedalBar == 5 ? 6 : 5, 10, 4);
        const int32_t s = TickOfAnyBar(pedalBar);
        const auto notes = Notes(s, s + 480);
        ASSERT_EQ(notes.size(), 2u) << Show(notes, s);
        EXPECT_EQ(notes[0].at, s);
        EXPECT_EQ(notes[0].note, kLow);
        EXPECT_EQ(notes[1].at, s + 240);
        ExpectStyleBass(7, 5, 4);
        ExpectWellFormed();
    }
}

}  // namespace
