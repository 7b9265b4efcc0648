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
#include "core/chord_engine_tables.h"
#include "core/chord_entry.h"
#include "song/chord_timeline.h"
#include "song/chorus_form.h"
#include "song/song_settings.h"
#include "song/track_store.h"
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
        SetUpChordVocabulary();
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
