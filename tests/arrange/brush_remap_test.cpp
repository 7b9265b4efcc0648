// Brush kits on the drum track: the question, both sides of the coin for the
// brush tom, the XG brush notes, and what leaves the track alone.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "arrange/drum_kit.h"
#include "arrange/mix_preparation.h"
#include "core/random_source.h"
#include "song/settings/style_option_bytes.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

using Note = std::pair<int, int>;  // note, velocity

// The drum notes are written on channel 10 (status 0x99); after a remap, 38, 39 and 40 change note
// and velocity, 42 becomes 0 with velocity 0, and 36 stays.
const std::vector<Note> kBrushGroove = {{38, 100}, {42, 80}, {39, 100}, {40, 100}, {36, 90}};

class BrushRemapTest : public StyleTest {
  protected:
    // Kit 41 with preference 1 is the combination in which a remap asks its question; juke box
    // play is switched off because it skips the question.
    void SetUp() override {
        StyleTest::SetUp();
        SV->xNewInstrumentNumber[0] = 41;
        JVWI->RemapDrumBrushes = 1;
        DoingJukeBoxPlay = false;
        Fill(kBrushGroove);
    }
    void TearDown() override {
        DoingJukeBoxPlay = false;
        StyleTest::TearDown();
    }
    // The notes start at tick 960, step 120 ticks apart and last 60, in the order given.
    static void Fill(const std::vector<Note>& notes) {
        TTrack& t = *Tr[1];
        t.PrepareTrackToCompose();
        int32_t stamp = 960;
        for (auto [note, velocity] : notes) {
            t.AppendThisEv(stamp, 0x99, uint8_t(note), uint8_t(velocity), 60);
            stamp += 120;
        }
        t.FinishTrackCompose();
    }
    // All PlayEvCount events are read, so any event the remap adds or drops would change the list.
    static std::vector<Note> Notes() {
        std::vector<Note> notes;
        for (uint16_t i = 0; i < Tr[1]->PlayEvCount; ++i) {
            BigEvent ev{};
            Tr[1]->ReadEvt(ev, i);
            notes.emplace_back(ev.Data[1], ev.Data[2]);
        }
        return notes;
    }
    static size_t Questions() { return HeadlessNotices().shown.size(); }
};

// Reseeding before ThisTimePercent(50) and again before the remap predicts the coin that picks the
// brush tom's target: 70 or 44. The loop stops once both sides have come up, or after 40 seeds.
TEST_F(BrushRemapTest, AnsweredYesTheBrushNotesBecomeStickNotes) {
    HeadlessNotices().answer = true;
    bool sides[2] = {false, false};
    for (uint32_t seed = 1; seed <= 40 && !(sides[0] && sides[1]); ++seed) {
        SeedRandom(seed);
        const bool toRide = ThisTimePercent(50);
        sides[toRide] = true;
        Fill(kBrushGroove);
        SeedRandom(seed);
        RemapDrumBrushes();
        const int tom = toRide ? 70 : 44;
        EXPECT_EQ(Notes(), (std::vector<Note>{{44, 60}, {0, 0}, {42, 70}, {tom, 50}, {36, 90}}))
            << seed;
        EXPECT_TRUE(NewVar->xDrumBrushesRemap);
    }
    EXPECT_TRUE(sides[0] && sides[1]);
    // Asked once for the song.
    ASSERT_EQ(Questions(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text,
              "This style has brushes, OK to remap them to non brushes? (note: "
              "Opt-Prefs-Arrange can turn this option off)");
    EXPECT_TRUE(NewVar->UserHasAnsweredWantsBrushesRemapping);
    // Once remapped, the style counts as playing the standard kit.
    EXPECT_EQ(DrumPatchOfStyle(), 1);
}

TEST_F(BrushRemapTest, TheTrackIsLeftAloneWhenNotWanted) {
    struct Case {
        const char* what;
        uint8_t kit, preference;
        bool answer;
        size_t questions;
    };
    // The remap flag is set true before each case, so every case shows the call clearing it; the
    // question is asked only for kit 41 with the preference on.
    const Case cases[] = {
        {"answered no", 41, 1, false, 1},
        {"not a brush kit", 1, 1, true, 0},
        {"preference off", 41, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessNotices().shown.clear();
        NewVar->UserHasAnsweredWantsBrushesRemapping = false;
        SV->xNewInstrumentNumber[0] = c.kit;
        JVWI->RemapDrumBrushes = c.preference;
        HeadlessNotices().answer = c.answer;
        NewVar->xDrumBrushesRemap = true;
        RemapDrumBrushes();
        EXPECT_EQ(Notes(), kBrushGroove);
        EXPECT_FALSE(NewVar->xDrumBrushesRemap);
        EXPECT_FALSE(NewVar->UserHasAnsweredWantsBrushesRemapping);
        EXPECT_EQ(Questions(), c.questions);
    }
}

// Preference 2 maps 38, 39 and 40 to 25, 27 and 26 and leaves the rest.
TEST_F(BrushRemapTest, XGBrushesAndJukeBoxPlayAskNothing) {
    JVWI->RemapDrumBrushes = 2;
    RemapDrumBrushes();
    EXPECT_EQ(Notes(), (std::vector<Note>{{25, 100}, {42, 80}, {27, 100}, {26, 100}, {36, 90}}));
    EXPECT_TRUE(NewVar->xDrumBrushesRemap);

    Fill(kBrushGroove);
    JVWI->RemapDrumBrushes = 1;
    // With juke box play on, preference 1 still remaps to 44 at velocity 60, and no question is
    // shown across either call.
    DoingJukeBoxPlay = true;
    RemapDrumBrushes();
    EXPECT_EQ(Notes()[0], (Note{44, 60}));
    EXPECT_EQ(Questions(), 0u);
}

TEST_F(BrushRemapTest, SubstyleBCanAskForItsOwnKit) {
    struct Case {
        uint8_t kit, multiMark, kitB, firstMarker, expected;
    };
    // Byte 153's kit wins only when byte 152 holds 151, BarNewPart[1] is 2 and byte 153 is
    // nonzero; otherwise the kit number stands, and kit 0 reads as 1.
    for (const Case& c : {Case{0, 0, 0, 0, 1}, Case{25, 0, 41, 2, 25}, Case{25, 151, 41, 2, 41},
                          Case{25, 151, 41, 1, 25}, Case{25, 151, 0, 2, 25}}) {
        SV->xNewInstrumentNumber[0] = c.kit;
        StoreStyleByte(152, c.multiMark);
        StoreStyleByte(153, c.kitB);
        NV->BarNewPart[1] = c.firstMarker;
        EXPECT_EQ(DrumPatchOfStyle(), c.expected)
            << int(c.kit) << " " << int(c.multiMark) << " " << int(c.kitB);
    }
}

}  // namespace
