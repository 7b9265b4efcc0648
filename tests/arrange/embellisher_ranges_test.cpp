// The embellisher's note range and sweet spot of each General MIDI patch.
#include <gtest/gtest.h>

#include <tuple>

#include "arrange/embellisher_ranges.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "support/records_fixture.h"

namespace {

// Runs InitEmbellisher over the records fixture's state and reads the per-patch table it fills.
class EmbellisherRangesTest : public RecordsTest {};

// Returns a patch's low note, high note and sweet spot as one tuple, so a whole case compares in a
// single EXPECT.
std::tuple<int, int, int> Range(int patch) {
    const TEmbPatchData& d = NewVar3->EmbellishPatchData[patch];
    return {d.LowNote, d.HighNote, d.SweetSpot};
}

TEST_F(EmbellisherRangesTest, EveryPatchHasItsRange) {
    InitEmbellisher();
    struct Case {
        int patch, low, high, sweet;
    };
    for (const Case& c : {Case{0, 48, 90, 69}, Case{1, 48, 90, 69}, Case{33, 36, 55, 46},
                          Case{48, 36, 48, 43}, Case{49, 55, 91, 78}, Case{123, 0, 127, 60},
                          Case{124, 48, 84, 62}, Case{127, 0, 127, 60}, Case{128, 0, 127, 60}})
        EXPECT_EQ(Range(c.patch), std::make_tuple(c.low, c.high, c.sweet)) << c.patch;
    // Entries 0 through 128, all 129 of them, including the one checked above past the last
    // General MIDI program, must keep low <= sweet <= high.
    for (int patch = 0; patch <= 128; ++patch) {
        const auto [low, high, sweet] = Range(patch);
        EXPECT_LE(low, sweet) << patch;
        EXPECT_LE(sweet, high) << patch;
    }
}

}  // namespace
