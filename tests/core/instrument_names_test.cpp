/*
 * Tests the GM2 instrument table held as parallel arrays in NewVar4. Slots 0 to 128 hold program
 * names. From 129 on, the slots take variation texts from the source set with
 * SetGM2VariationSource, split by GetNamePatchBank into name, program and bank. JVWI->GM2Status
 * picks how the bank bytes are filled, and ShowGMNumbers adds a number prefix. TearDown clears the
 * source so no later test sees it.
 */
#include "core/instrument_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "support/records_fixture.h"

namespace {

struct Slot {
    std::string name;
    int patch, bank0, bank32;
};

// Gathers the four parallel arrays at one slot into one value for comparison.
Slot SlotAt(int slot) {
    const TNewVar4& v = *NewVar4;
    return {v.GM2Names[slot].str(), v.GM2PatchNum[slot], v.GM2BankNum0[slot], v.GM2BankNum32[slot]};
}

void ExpectSlot(int slot, const Slot& want) {
    const Slot got = SlotAt(slot);
    EXPECT_EQ(got.name, want.name) << "slot " << slot;
    EXPECT_EQ(got.patch, want.patch) << "slot " << slot;
    EXPECT_EQ(got.bank0, want.bank0) << "slot " << slot;
    EXPECT_EQ(got.bank32, want.bank32) << "slot " << slot;
}

}  // namespace

class InstrumentNamesTest : public RecordsTest {
  protected:
    void TearDown() override {
        SetGM2VariationSource(nullptr);
        RecordsTest::TearDown();
    }

    // Variation texts 0.. as given; the rest unknown.
    static void SupplyVariations(std::vector<std::string> texts) {
        // The lambda holds its own copy of texts, so it outlives this call. An index past the end
        // gives an empty string, which counts as unknown.
        SetGM2VariationSource([texts](int32_t i) {
            return i < static_cast<int32_t>(texts.size()) ? texts[i] : std::string();
        });
    }
};

TEST_F(InstrumentNamesTest, ProgramSlotsCarryTheirNumberAndNoBanks) {
    JVWI->ShowGMNumbers = false;
    InitGM2Names();
    // Slot 0 is the no-change entry with program 0. Slots 1 to 128 use their own number as
    // program, with both banks 0.
    ExpectSlot(0, {"< No Patch Change >", 0, 0, 0});
    ExpectSlot(1, {"Acoustic Piano", 1, 0, 0});
    ExpectSlot(33, {"Acoustic Bass", 33, 0, 0});
    ExpectSlot(128, {"Gun Shot", 128, 0, 0});
}

TEST_F(InstrumentNamesTest, ShowGMNumbersPutsTheNumberInFront) {
    JVWI->ShowGMNumbers = true;
    InitGM2Names();
    EXPECT_EQ(SlotAt(0).name, "0 < No Patch Change >");
    EXPECT_EQ(SlotAt(1).name, "1 Acoustic Piano");
    EXPECT_EQ(SlotAt(128).name, "128 Gun Shot");
}

TEST_F(InstrumentNamesTest, UnknownVariationsLeaveTheirSlotsEmpty) {
    // Whatever an earlier fill left there is cleared, so that no stale bank
    // byte is ever sent for a slot that has no text.
    SupplyVariations({"Acoustic Grand Piano (wide)=1=1"});
    // Fills once with a variation, then refills with no source: every slot from 129 to 255 must
    // end up empty with zero numbers.
    InitGM2Names();
    SetGM2VariationSource(nullptr);
    RefillGM2();
    for (int slot = 129; slot <= 255; ++slot)
        ExpectSlot(slot, {"", 0, 0, 0});
}

TEST_F(InstrumentNamesTest, VariationsUseTheBankSchemeOfGM2Status) {
    // Statuses 0 and 1 put 121 in bank0 and the text's bank in bank32. Status 2 puts 8 times the
    // bank in bank0 and 0 in bank32, and its number prefix shows that product (8, 16).
    SupplyVariations({"Acoustic Grand Piano (wide)=1=1", "Acoustic Grand Piano (dark)=1=2"});
    const struct {
        int status;
        bool numbers;
        Slot wide, dark;
    } cases[] = {
        {1,
         true,
         {"1/1 Acoustic Grand Piano (wide)", 1, 121, 1},
         {"1/2 Acoustic Grand Piano (dark)", 1, 121, 2}},
        {0,
         false,
         {"Acoustic Grand Piano (wide)", 1, 121, 1},
         {"Acoustic Grand Piano (dark)", 1, 121, 2}},
        {2,
         true,
         {"1/8 Acoustic Grand Piano (wide)", 1, 8, 0},
         {"1/16 Acoustic Grand Piano (dark)", 1, 16, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        JVWI->GM2Status = static_cast<uint8_t>(c.status);
        JVWI->ShowGMNumbers = c.numbers;
        InitGM2Names();
        ExpectSlot(129, c.wide);
        ExpectSlot(130, c.dark);
        ExpectSlot(131, {"", 0, 0, 0});
    }
}

TEST_F(InstrumentNamesTest, SchemeTwoBankWrapsAsAByte) {
    JVWI->GM2Status = 2;
    JVWI->ShowGMNumbers = false;
    SupplyVariations({"Far=5=33"});
    InitGM2Names();
    // 8 × 33 = 264, kept as the byte 8.
    ExpectSlot(129, {"Far", 5, (8 * 33) & 0xFF, 0});
}

TEST_F(InstrumentNamesTest, NamesAreCutToFortyCharactersAfterThePrefix) {
    JVWI->GM2Status = 1;
    JVWI->ShowGMNumbers = true;
    const std::string longName(60, 'x');
    SupplyVariations({longName + "=12=3"});
    InitGM2Names();
    // "12/3 " takes 5 characters, so the name is cut to 35 and the whole entry stays at 40.
    EXPECT_EQ(SlotAt(129).name, "12/3 " + std::string(35, 'x'));
    EXPECT_EQ(SlotAt(129).patch, 12);
}

// The text splits at '='. The name is cut to maxlen, and program and bank must each read as a
// number within a byte, or they become 0. So "Pad= 5=3" gives program 0 because of the blank.
TEST(GetNamePatchBank, SplitsNameProgramAndBank) {
    const struct {
        const char* text;
        int maxlen;
        const char* name;
        int patch, bank;
    } cases[] = {
        {"Acoustic Grand Piano (wide)=1=1", 255, "Acoustic Grand Piano (wide)", 1, 1},
        {"Lasergun=128=2", 255, "Lasergun", 128, 2},
        {"Strings", 255, "Strings", 0, 0},  // no "=": all of it is the name
        {"42", 255, "42", 42, 0},           // ... and, read as a number, the program
        {"Pad=5", 255, "Pad", 5, 0},        // one "=": no bank
        {"Pad=x=y", 255, "Pad", 0, 0},      // not numbers
        {"Pad=5=y", 255, "Pad", 5, 0},
        {"Pad=5=3=9", 255, "Pad", 5, 0},   // the bank part "3=9" is not a number
        {"Pad=300=-1", 255, "Pad", 0, 0},  // outside a byte
        {"Pad= 5=3", 255, "Pad", 0, 3},
        {"=7=1", 255, "", 7, 1},
        {"Pad=", 255, "Pad", 0, 0},
        {"", 255, "", 0, 0},
        {"Harpsichord=7=1", 4, "Harp", 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Preset to stale values so each case shows that all three outputs are written on every
        // path.
        std::string name = "stale";
        uint8_t patch = 99, bank = 99;
        GetNamePatchBank(c.text, name, c.maxlen, patch, bank);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(patch, c.patch);
        EXPECT_EQ(bank, c.bank);
    }
}
