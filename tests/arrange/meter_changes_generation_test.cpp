// Generation over songs whose bars change meter: every part keeps playing in
// time order from the song start, whether a bar is shorter or longer than the
// style's bar.
#include <gtest/gtest.h>

#include <vector>

#include "arrange/generation_driver.h"
#include "core/random_source.h"
#include "generation_fixture.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

class MeterChangesGenerationTest : public GenerationTest {
  protected:
    // Notes of a track per bar 1..12; every stamp checked on the way.
    static std::vector<int> NotesPerBar(int tk) {
        std::vector<int> perBar(12, 0);
        int32_t previous = 0;
        for (const BigEvent& ev : Events(tk)) {
            EXPECT_GE(ev.Stamp, previous);
            previous = ev.Stamp;
            if (!IsMIDINote(ev) || ev.Data[2] == 0)
                continue;
            for (int b = 1; b <= 12; ++b)
                perBar[b - 1] += ev.Stamp >= TickOfAnyBar(b) && ev.Stamp < TickOfAnyBar(b + 1);
        }
        return perBar;
    }
};

TEST_F(MeterChangesGenerationTest, AFourBeatBarInAWaltzKeepsTheDrums) {
    LoadStyle("JVWALTZ");
    ASSERT_EQ(StyleBeats, 3);
    Blues(1);
    NV->BarTimeSig[5] = 4;
    NV->BarTimeSig[6] = 3;
    SeedRandom(5);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    for (int tk : {0, 1}) {
        SCOPED_TRACE(tk);
        const std::vector<int> perBar = NotesPerBar(tk);
        for (int b = 1; b <= 12; ++b)
            EXPECT_GT(perBar[b - 1], 0) << "bar " << b;
    }
}

}  // namespace
