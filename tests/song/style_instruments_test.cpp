/*
 * Tests NewInstrumentGM2Number, which gives the patch for one of a style's instrument slots. A set
 * option byte at 137 plus the slot wins, a stored 0 means no patch change, and otherwise
 * xNewInstrumentNumber is used. SetUp installs a variation source that names only entry 1, then
 * turns GM2 on so InitGM2Names builds the names. TearDown removes the source.
 */
#include "song/style/style_instruments.h"

#include <gtest/gtest.h>

#include <string>

#include "core/instrument_names.h"
#include "song/settings/style_option_bytes.h"
#include "tests/song/record_fixture.h"

class StyleInstrumentsTest : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        SetGM2VariationSource([](int32_t i) -> std::string {
            return i == 1 ? "Acoustic Grand Piano (dark)=1=2" : "";
        });
        JVWI->GM2Status = 1;
        InitGM2Names();
    }
    void TearDown() override {
        SetGM2VariationSource(nullptr);
        SongTest::TearDown();
    }
};

TEST_F(StyleInstrumentsTest, UnsetSlotByteGivesThePlainPatch) {
    Style().xNewInstrumentNumber[2] = 5;
    EXPECT_EQ(NewInstrumentGM2Number(2), 5);
    JVWI->GM2Status = 0;
    EXPECT_EQ(NewInstrumentGM2Number(2), 5);
}

TEST_F(StyleInstrumentsTest, SetSlotByteWinsOverThePlainPatch) {
    Style().xNewInstrumentNumber[2] = 5;
    StoreStyleByte(137 + 2, 130);
    EXPECT_EQ(NewInstrumentGM2Number(2), 130);
    StoreStyleByte(137 + 2, 0);  // stored as 1: slot 0, "no patch change"
    EXPECT_EQ(NewInstrumentGM2Number(2), 0);
}

TEST_F(StyleInstrumentsTest, OutsideGM2AVariationBecomesItsProgram) {
    Style();
    StoreStyleByte(137 + 4, 130);
    JVWI->GM2Status = 0;
    // With GM2 off, the stored variation 130 comes back as program 1.
    EXPECT_EQ(NewInstrumentGM2Number(4), 1);
}

TEST_F(StyleInstrumentsTest, NothingWithoutAStyleOrOutsideTheEightInstruments) {
    // No style exists before Style() is called, so slot 0 gives 0. Slots 8 and -1 lie outside the
    // eight slots and give 0 even when set.
    EXPECT_EQ(NewInstrumentGM2Number(0), 0);
    Style().xNewInstrumentNumber[8] = 9;
    EXPECT_EQ(NewInstrumentGM2Number(8), 0);
    EXPECT_EQ(NewInstrumentGM2Number(-1), 0);
}
