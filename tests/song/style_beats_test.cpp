/*
 * Tests that storing the style's beats keeps 3 and turns every other value into 4. The result is
 * written to StyleBeats, Shared->OverallTimeSigNumerator and style byte 34. While the style is
 * temporary, GetStyleBeats leaves StyleBeats as it is. The fixture points SV at a blank StyleRec
 * for each test and sets it back to null afterwards.
 */
#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/settings/style_option_bytes.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"
#include "support/records_fixture.h"

namespace {

class StyleBeats_ : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        style_ = StyleRec{};
        SV = &style_;
    }
    void TearDown() override {
        SV = nullptr;
        RecordsTest::TearDown();
    }
    StyleRec style_{};
};

TEST_F(StyleBeats_, OnlyThreeStaysEverythingElseIsFour) {
    const std::pair<uint8_t, uint8_t> cases[] = {{2, 4}, {3, 3}, {4, 4}, {0, 4}, {7, 4}};
    for (const auto& [given, stored] : cases) {
        StyleBeats = given;
        StoreStyleBeats();
        EXPECT_EQ(StyleBeats, stored) << int(given);
        EXPECT_EQ(Shared->OverallTimeSigNumerator, stored) << int(given);
        EXPECT_EQ(GetStyleByte(34, 0), stored) << int(given);
    }
}

TEST_F(StyleBeats_, ATemporaryStyleNeverChangesTheBeats) {
    StyleBeats = 3;
    StoreStyleBeats();
    StyleBeats = 4;
    NewVar->StyleIsTemporary = true;
    // Style byte 34 holds 3, yet StyleBeats keeps its 4.
    GetStyleBeats();
    EXPECT_EQ(StyleBeats, 4);
    NewVar->StyleIsTemporary = false;
}

}  // namespace
