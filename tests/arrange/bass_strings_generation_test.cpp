// A generated bass line comes out fingered: after generation every bass note
// carries a string of the four-string bass, and lies on or above that
// string's open note.
#include <gtest/gtest.h>

#include "arrange/generation_driver.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "edit/fretboard_tables.h"
#include "generation_fixture.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

class BassStringsGenerationTest : public GenerationTest,
                                  public testing::WithParamInterface<const char*> {};

TEST_P(BassStringsGenerationTest, EveryBassNoteOfABluesIsOnAFittingString) {
    LoadStyle(GetParam());
    Blues(2);
    SeedRandom(5);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    EXPECT_EQ(CurFB, kBassFretboard);
    int notes = 0;
    for (const BigEvent& ev : Events(0)) {
        if (!IsMIDINote(ev))
            continue;
        ++notes;
        SCOPED_TRACE(testing::Message() << "note " << int(ev.Data[1]) << " at " << ev.Stamp);
        const int channel = (ev.Data[0] & 0x0F) + 1;
        ASSERT_GE(channel, 11);
        ASSERT_LE(channel, 14);
        const int string = channel - 11;
        const int fret = ev.Data[1] - Open[kBassFretboard][string];
        EXPECT_GE(fret, 0);
        EXPECT_LE(fret, 24);
    }
    EXPECT_GT(notes, Shared->RCTotalBarsSmall);
}

INSTANTIATE_TEST_SUITE_P(Styles, BassStringsGenerationTest, testing::ValuesIn(kStyleNames));

}  // namespace
