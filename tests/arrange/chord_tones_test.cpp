// What the band plays on every chord type, in every one of Jamvera's styles
// as the build compiles them, after the program's own start-up: the bass and
// the comping parts play chord tones and the tensions the chord allows, never
// a tone the chord alters (the natural fifth of C7#5, the natural ninth of
// C7#9, the minor seventh of CMaj7, a flat fifth of Cm7) or omits (any third
// of C5 or Csus).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "arrange/generation_driver.h"
#include "arrange/style_file/style_file.h"
#include "core/chord/chord_extensions.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"
#include "support/startup_fixture.h"

namespace {

const char* const kStyles[] = {"JVSWING",  "JVWALTZ", "JVBOSSA", "JVBALLAD",
                               "JVPOPROK", "JVCNTRY", "JVBLUES", "JVFUNK"};
const char* const kPartNames[] = {"bass", "drums", "piano", "guitar", "strings"};
constexpr int kBars = 4;

struct Note {
    int32_t stamp;
    int pitch;
};

// The pitch classes above C that a chord type rules out: the natural form of
// every tone it alters, the other sevenths beside its own, and both thirds
// where it has none.
std::set<int> RuledOut(uint8_t type) {
    const auto& t = (*TensionMap)[type];
    std::set<int> out;
    if (t[1] == 1 && t[4] != 3 && type != 59)  // the blues chord has its blue third
        out.insert(3);
    if (t[1] == 2)
        out.insert(4);
    if (t[1] == 0 || t[1] == 3)
        out.insert({3, 4});
    if (t[2] == 2 || t[2] == 3)
        out.insert(7);
    // A natural fifth is no flat or sharp one, but on a dominant these are
    // the colours a player adds.
    const bool dominant = (t[1] == 1 || t[1] == 3) && t[3] == 2;
    if (t[2] == 1 && !dominant) {
        if (t[5] != 3)
            out.insert(6);
        if (t[6] != 2)
            out.insert(8);
    }
    if (t[3] == 1)
        out.insert(10);
    if (t[3] == 2)
        out.insert(11);
    if (t[3] == 4)
        out.insert({10, 11});
    if (t[4] == 2 || t[4] == 3)
        out.insert(2);
    if (t[5] == 3 && t[1] != 3)  // a suspended fourth stays a chord tone
        out.insert(5);
    if (t[6] == 2)
        out.insert(9);
    // A sharp ninth is the minor third's pitch.
    if (t[4] == 3)
        out.erase(3);
    return out;
}

class ChordTonesTest : public StartUpTest, public testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        NV->gUserSTYNameBig = std::string(JV_BUILD_DATA_DIR) + "/styles/" + GetParam() + ".STY";
        ASSERT_TRUE(ReadCompiledStyleIntoMemory(0, false, false, 0)) << StyleFileError;
        StyleBeats = uint8_t(GetStyleByte(34, 4));
        SongKeyNum = 1;
        SongChorusBegin = 1;
        SongChorusEnd = kBars;
        SongTotalChoruses = 1;
        SongTagExists = false;
    }

    // The song: C with this chord type on every bar.
    std::map<int, std::vector<Note>> Play(uint8_t type) {
        for (int bar = 1; bar <= 255; ++bar) {
            for (int beat = 1; beat <= 4; ++beat) {
                const bool chord = bar <= kBars && beat == 1;
                (*BarRootNum)[bar][beat] = chord ? 1 : 0;
                (*BarChordNum)[bar][beat] = chord ? type : 0;
                (*BarSlashNum)[bar][beat] = 0;
            }
        }
        SeedRandom(1000 + type);
        PlayLoopChosen(1, true);
        std::map<int, std::vector<Note>> parts;
        const int32_t first = TickOfAnyBar(1);
        for (int tk : {0, 2, 3, 4}) {
            TTrack& track = *Tr[tk];
            for (uint16_t i = 0; i < track.PlayEvCount; ++i) {
                BigEvent ev{};
                track.ReadEvt(ev, i);
                if ((ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] > 0 && ev.Stamp >= first)
                    parts[tk].push_back({ev.Stamp, ev.Data[1]});
            }
        }
        return parts;
    }
};

// A note a half step from one that the same part plays next is a chromatic
// approach or grace note (walking lines, blue notes into the third).
bool Approaches(const std::vector<Note>& notes, const Note& n) {
    int32_t next = -1;
    for (const Note& m : notes) {
        if (m.stamp > n.stamp && (next < 0 || m.stamp < next))
            next = m.stamp;
    }
    if (next < 0 || next - n.stamp > 240)
        return false;
    return std::any_of(notes.begin(), notes.end(), [&](const Note& m) {
        return m.stamp == next && std::abs(m.pitch - n.pitch) == 1;
    });
}

TEST_P(ChordTonesTest, EveryChordTypeGetsItsOwnTones) {
    int played = 0;
    for (int type = 1; type <= 255; ++type) {
        const std::string spelling(Chordz::FactorySpelling(uint8_t(type)));
        if (type != 1 && spelling.empty())
            continue;
        const std::set<int> ruledOut = RuledOut(uint8_t(type));
        for (const auto& [tk, notes] : Play(uint8_t(type))) {
            for (const Note& n : notes) {
                ++played;
                if (ruledOut.count(n.pitch % 12) == 0 || Approaches(notes, n))
                    continue;
                ADD_FAILURE() << GetParam() << " C" << spelling << " (type " << type
                              << "): " << kPartNames[tk] << " plays pitch class " << n.pitch % 12
                              << " at tick " << n.stamp;
                break;
            }
        }
    }
    EXPECT_GT(played, 1000);
}

INSTANTIATE_TEST_SUITE_P(Styles, ChordTonesTest, testing::ValuesIn(kStyles));

}  // namespace
