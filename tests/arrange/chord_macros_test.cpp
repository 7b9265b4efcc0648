// Comping macro notes: one pattern note plays a whole voicing at once — the
// jazz voicing of the chord, the same a half step below, the next chord's
// voicing as an anticipation — and its note-off ends every note of it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "arrange/generation_driver.h"
#include "generation_fixture.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

// A piano that plays the jazz voicing, the voicing a half step below and the
// next chord's voicing.
const char* const kMacroStyle = R"(
style MACRO
name Macro Test Style
tempo 120 90 150
feel even
jazz yes
pattern drums a weight 5
  kick  9... .... 9... ....
end
pattern bass a-bar weight 5
  C3/q:100 G2/q C3/q G2/q
end
pattern piano a-bar weight 5 macros
  %jazzbelow/e:70 %jazz/q.:80 r/q %jazznext/q:76
end
pattern piano a-2beats weight 5 macros
  %jazz/h:80
end
pattern piano a-1beat weight 5 macros
  %jazz/q:80
end
)";

struct Voicing {
    std::vector<int> pitches;
    int32_t end = 0;
};

// The notes of the piano that start at each tick of bar 1.
std::map<int32_t, Voicing> VoicingsOfBar1() {
    std::map<int32_t, Voicing> at;
    for (const BigEvent& ev : Events(2)) {
        if (!IsMIDINote(ev) || ev.Stamp < TickOfAnyBar(1) || ev.Stamp >= TickOfAnyBar(2))
            continue;
        Voicing& v = at[ev.Stamp - TickOfAnyBar(1)];
        v.pitches.push_back(ev.Data[1]);
        EXPECT_TRUE(v.end == 0 || v.end == ev.Stamp + ev.Dur)
            << "notes of one voicing end together";
        v.end = ev.Stamp + ev.Dur;
    }
    return at;
}

std::set<int> Classes(const std::vector<int>& pitches) {
    std::set<int> classes;
    for (int p : pitches)
        classes.insert(p % 12);
    return classes;
}

using ChordMacrosTest = GenerationTest;

TEST_F(ChordMacrosTest, AMacroNotePlaysAWholeVoicingAtOnce) {
    ASSERT_TRUE(Load(Build(kMacroStyle))) << StyleFileError;
    StyleBeats = 4;
    Blues(1);
    SeedRandom(8);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    const auto at = VoicingsOfBar1();
    ASSERT_TRUE(at.count(0) && at.count(60) && at.count(360)) << at.size();

    // F7's voicing keeps its third and seventh (A, E flat) under its colours;
    // the voicing a half step below leads into it.
    const Voicing& jazz = at.at(60);
    ASSERT_GE(jazz.pitches.size(), 3u);
    EXPECT_TRUE(Classes(jazz.pitches).count(9) && Classes(jazz.pitches).count(3));
    EXPECT_FALSE(Classes(jazz.pitches).count(4));  // no major seventh over F7
    EXPECT_TRUE(std::set<int>(jazz.pitches.begin(), jazz.pitches.end()).size() ==
                jazz.pitches.size());  // no doubled note
    std::vector<int> below = at.at(0).pitches;
    std::vector<int> above;
    for (int p : below)
        above.push_back(p + 1);
    EXPECT_EQ(std::multiset<int>(above.begin(), above.end()),
              std::multiset<int>(jazz.pitches.begin(), jazz.pitches.end()));
    EXPECT_LE(at.at(0).end, TickOfAnyBar(1) + 60);  // its note-off ends the voicing

    // Beat four anticipates bar 2's B flat 7: its third and seventh (D, A flat),
    // and no A of F7.
    const std::set<int> next = Classes(at.at(360).pitches);
    ASSERT_GE(at.at(360).pitches.size(), 3u);
    EXPECT_TRUE(next.count(2) && next.count(8));
    EXPECT_FALSE(next.count(9));
}

}  // namespace
