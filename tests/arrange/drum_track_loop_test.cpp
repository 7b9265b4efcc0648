// The drum track loop over a typed song: a push typed on a bar's last beat
// is found by the loop's own look at the bar's pushes, so the drums play the
// push note an eighth early and the bar takes no two-bar pattern.
#include <gtest/gtest.h>

#include "arrange/drum_writer.h"
#include "arrange/generation_fixture.h"
#include "arrange/rests_pushes.h"
#include "song/timeline/song_positions.h"

namespace {

using namespace generation_test;

// Hi-hat eighths over kick and snare; the push instrument sounds on the
// eighth before the pushed beat.
const char* const kHatStyle = R"(
style HATS
tempo 120
feel even
pattern drums a weight 5
  kick  9... .... 9... ....
  snare .... 9... .... 9...
  hat   7.4. 7.4. 7.4. 7.4.
end
pattern bass a-bar weight 5
  C3/w:90
end
)";

class DrumTrackLoopTest : public GenerationTest {
  protected:
    void SetUp() override {
        GenerationTest::SetUp();
        JVWI->AllowAnyPushes = true;
        SongKeyNum = 1;
        ASSERT_TRUE(Load(Build(kHatStyle))) << StyleFileError;
        StyleBeats = 4;
        SongChorusBegin = 1;
        SongChorusEnd = 4;
        SongTotalChoruses = 1;
        SongTagExists = false;
    }

    // Whether the push instrument is struck at a tick at the push velocity.
    static bool PushAt(int32_t tick) {
        const uint8_t note = SDNoteNum[GetDrumPushInstrument()];
        for (const BigEvent& ev : Events(1))
            if ((ev.Data[0] & 0xF0) == 0x90 && ev.Data[1] == note &&
                ev.Data[2] == GetDrumPushVelocity() && ev.Stamp == tick)
                return true;
        return false;
    }
};

TEST_F(DrumTrackLoopTest, APushTypedOnTheLastBeatOfABarIsPlayedEarly) {
    // Bar 1 pushes G7 onto its fourth beat; bar 3 is the same bar unpushed.
    const char* cells[8] = {"C", "C,^G7", "C", "C", "C", "C,G7", "C", "C"};
    for (int c = 0; c < 8; ++c)
        ASSERT_EQ(ValidateAndAssignEnteredString(cells[c], c, 0), kEntryChordsAssigned) << cells[c];
    ASSERT_NE((*SongPushes)[1][4], 0);
    SeedRandom(3);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    const int32_t offBeat = 2 * 120 + 60;  // the eighth before beat 4
    EXPECT_TRUE(PushAt(TickOfAnyBar(1) + offBeat));
    EXPECT_FALSE(PushAt(TickOfAnyBar(3) + offBeat));
}

}  // namespace
