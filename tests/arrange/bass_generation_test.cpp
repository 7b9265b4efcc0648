// The bass over a whole song: a small style whose pattern plays root, fifth,
// third and fifth shows every chord's tones (and the slash bass) landing on
// their beats; each of Jamvera's styles gives well-formed bass events; and a
// seed gives one bass line.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "arrange/bass_generation_loop.h"
#include "arrange/bass_writer.h"
#include "core/chord/chord_entry.h"
#include "core/random_source.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/chorus_form.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

namespace fs = std::filesystem;

struct BassNote {
    int32_t stamp;
    int note;
    int velocity;
    int dur;
    bool operator==(const BassNote&) const = default;
};

const fs::path kSources = fs::path(JV_TEST_DATA_DIR) / ".." / ".." / "data" / "styles";
const char* const kStyleNames[] = {"JVSWING",  "JVWALTZ", "JVBOSSA", "JVBALLAD",
                                   "JVPOPROK", "JVCNTRY", "JVBLUES", "JVFUNK"};

class BassGenerationTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        SongKeyNum = 6;  // F
        SongLeadIn = 2;
    }
    bool LoadStyle(const std::string& name) {
        std::ifstream in(kSources / (name + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        return Load(Build(text.str()));
    }
    void Song(std::vector<const char*> bars, int choruses) {
        SongChorusBegin = 1;
        SongChorusEnd = uint8_t(bars.size());
        SongTotalChoruses = uint8_t(choruses);
        SongTagExists = false;
        SongVaryMiddleStyle = false;
        for (size_t b = 1; b <= bars.size(); ++b)
            ASSERT_EQ(ValidateAndAssignEnteredString(bars[b - 1], int32_t(2 * b - 2), 0),
                      kEntryChordsAssigned)
                << bars[b - 1];
    }
    std::vector<BassNote> Generate(uint32_t seed) {
        SeedRandom(seed);
        AssignRCChords();
        PrepareAllTracksToCompose();
        WriteBassTrack();
        std::vector<BassNote> notes;
        TTrack& t = *Tr[0];
        for (uint16_t i = 0; i < t.xPlayHd; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            if ((ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] > 0)
                notes.push_back({ev.Stamp, ev.Data[1], ev.Data[2], ev.Dur});
        }
        return notes;
    }
    int32_t BarStart(int bar) const {
        return (SongLeadIn * Shared->OverallTimeSigNumerator + (bar - 1) * StyleBeats) * 120;
    }
    static const BassNote* At(const std::vector<BassNote>& notes, int32_t stamp) {
        for (const BassNote& n : notes)
            if (n.stamp == stamp)
                return &n;
        return nullptr;
    }
};

const std::vector<const char*> kBlues = {"F7", "Bb7", "F7", "F7",  "Bb7", "Bb7",
                                         "F7", "F7",  "C7", "Bb7", "F7",  "C7"};
// Pitch classes of the blues roots in F.
const int kBluesRoots[12] = {5, 10, 5, 5, 10, 10, 5, 5, 0, 10, 5, 0};

TEST_F(BassGenerationTest, ThePatternsChordTonesFollowEveryChord) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    Song(kBlues, 2);
    const auto notes = Generate(5);
    for (int bar = 1; bar <= 24; ++bar) {
        SCOPED_TRACE(bar);
        const int root = kBluesRoots[(bar - 1) % 12];
        const int32_t s = BarStart(bar);
        // Pattern C3 G2 E2 G2 over C: root, fifth, third, fifth of the chord.
        const int expected[4] = {root, (root + 7) % 12, (root + 4) % 12, (root + 7) % 12};
        for (int beat = 0; beat < 4; ++beat) {
            const BassNote* n = At(notes, s + 120 * beat);
            ASSERT_NE(n, nullptr) << "beat " << beat + 1;
            EXPECT_EQ(n->note % 12, expected[beat]) << "beat " << beat + 1;
            EXPECT_GT(n->dur, 0);
            EXPECT_LE(n->stamp + n->dur, s + 480);
        }
    }
}

TEST_F(BassGenerationTest, ASlashChordPutsItsBassOnTheChange) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    Song({"F", "F/A", "Bb/D", "C7"}, 1);
    const auto notes = Generate(5);
    const int bass[4] = {5, 9, 2, 0};
    for (int bar = 1; bar <= 4; ++bar) {
        const BassNote* n = At(notes, BarStart(bar));
        ASSERT_NE(n, nullptr) << bar;
        EXPECT_EQ(n->note % 12, bass[bar - 1]) << bar;
    }
    // Over a triad without a seventh the pattern's B flat would be the root an
    // octave up; its fifth still comes on beat 2.
    EXPECT_EQ(At(notes, BarStart(1) + 120)->note % 12, 0);
}

// Two chords a bar: each half-bar chunk starts on its own root, the
// pattern cut to two beats (root, then fifth).
TEST_F(BassGenerationTest, HalfBarChordsEachGetTheirRoot) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    SongChorusBegin = 1;
    SongChorusEnd = 2;
    SongTotalChoruses = 2;
    SongTagExists = false;
    for (auto [cell, text] :
         {std::pair{0, "F7"}, std::pair{1, "D7"}, std::pair{2, "Gm7"}, std::pair{3, "C7"}})
        ASSERT_EQ(ValidateAndAssignEnteredString(text, cell, 0), kEntryChordsAssigned);
    const auto notes = Generate(2);
    const int roots[4] = {5, 2, 7, 0};
    for (int bar = 1; bar <= 4; ++bar) {
        for (int half = 0; half < 2; ++half) {
            const int root = roots[((bar - 1) % 2) * 2 + half];
            const int32_t s = BarStart(bar) + 240 * half;
            const BassNote* first = At(notes, s);
            const BassNote* second = At(notes, s + 120);
            ASSERT_NE(first, nullptr) << bar << "/" << half;
            ASSERT_NE(second, nullptr) << bar << "/" << half;
            EXPECT_EQ(first->note % 12, root) << bar << "/" << half;
            EXPECT_EQ(second->note % 12, (root + 7) % 12) << bar << "/" << half;
            EXPECT_LE(second->stamp + second->dur, s + 240);
        }
    }
}

// A typed rest silences the bass for its chunk; a typed shot plays its first
// beat only; the bars after keep their time.
TEST_F(BassGenerationTest, TypedRestsAndShotsLandWhereTyped) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    Song(kBlues, 1);
    JVWI->AllowAnyRests = true;
    NewAllowRestsInFirstChorus = true;
    AllowRestsInLastChorus = true;
    (*RestNumber)[2][1] = 0x21;  // bass rest on bar 2
    (*RestNumber)[4][1] = 0x01;  // bass shot on bar 4
    const auto notes = Generate(5);
    std::vector<int32_t> bar2, bar4;
    for (const BassNote& n : notes) {
        if (n.stamp >= BarStart(2) && n.stamp < BarStart(3))
            bar2.push_back(n.stamp);
        if (n.stamp >= BarStart(4) && n.stamp < BarStart(5)) {
            bar4.push_back(n.stamp);
            EXPECT_LE(n.stamp + n.dur, BarStart(4) + 120);
        }
    }
    EXPECT_TRUE(bar2.empty());
    EXPECT_EQ(bar4, std::vector<int32_t>{BarStart(4)});
    EXPECT_EQ(At(notes, BarStart(4))->note % 12, 5);
    for (int bar : {3, 5}) {
        const BassNote* n = At(notes, BarStart(bar));
        ASSERT_NE(n, nullptr) << bar;
        EXPECT_EQ(n->note % 12, kBluesRoots[bar - 1]);
    }
}

// A held shot rings until the chord changes: through the rest of its bar,
// ended where the next chord's chunk starts (less the pattern's last wait).
TEST_F(BassGenerationTest, AHeldShotRingsUntilTheNextChord) {
    ASSERT_TRUE(Load(Build(kSmallStyle))) << StyleFileError;
    Song(kBlues, 1);
    JVWI->AllowAnyRests = true;
    NewAllowRestsInFirstChorus = true;
    AllowRestsInLastChorus = true;
    const struct {
        uint8_t code;
        int32_t minDur, maxDur;
    } cases[] = {{0x41, 440, 480}, {0x01, 1, 120}};
    for (const auto& c : cases) {
        (*RestNumber)[4][1] = c.code;
        const auto notes = Generate(5);
        const BassNote* shot = At(notes, BarStart(4));
        ASSERT_NE(shot, nullptr) << int(c.code);
        EXPECT_GE(shot->dur, c.minDur) << int(c.code);
        EXPECT_LE(shot->dur, c.maxDur) << int(c.code);
        EXPECT_EQ(Tr[0]->HoldPendingChord, 0);
    }
}

class JamveraStyleBass : public BassGenerationTest,
                         public testing::WithParamInterface<const char*> {};

TEST_P(JamveraStyleBass, WellFormedAndOneLinePerSeed) {
    {
        const char* name = GetParam();
        ASSERT_TRUE(LoadStyle(name)) << StyleFileError;
        StyleBeats = uint8_t(GetStyleByte(34, 4));
        Song(kBlues, 2);
        const auto notes = Generate(9);
        ASSERT_FALSE(notes.empty());
        const int32_t end = BarStart(Shared->RCTotalBarsSmall + 3);
        int32_t previous = BarStart(1);
        std::vector<int> perBar(26, 0);
        for (const BassNote& n : notes) {
            EXPECT_GE(n.stamp, previous);
            EXPECT_GT(n.dur, 0) << n.stamp;
            EXPECT_LE(n.stamp + n.dur, end);
            EXPECT_GE(n.note, 20);
            EXPECT_LE(n.note, 72);
            previous = n.stamp;
            const int bar = (n.stamp - BarStart(1)) / (StyleBeats * 120);
            if (bar < 26)
                ++perBar[bar];
        }
        for (int b = 0; b < 24; ++b)
            EXPECT_GT(perBar[b], 0) << "bar " << b + 1;
        // Every note-on has its note-off: nothing is left sounding.
        TTrack& t = *Tr[0];
        for (int note = 0; note < 128; ++note)
            EXPECT_EQ((*t.OffLoc)[note][0], -1) << note;
        // Nothing a generation leaves behind changes the next one.
        Generate(4);
        EXPECT_EQ(Generate(9), notes);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, JamveraStyleBass, testing::ValuesIn(kStyleNames));

}  // namespace
