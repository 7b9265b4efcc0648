/*
 * Tests the look-up of instrument names by patch and two bank bytes in the global HigherBank and
 * HigherBankNames tables, and the "patch/msb/lsb: name" label built around it. The fixture owns
 * both tables and points the globals at them for each test. It resets the name cache before and
 * after, because a cached answer outlives changes to the tables.
 */
#include "core/higher_bank_names.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HigherBankNamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bank_ = std::make_unique<THigherBank>();
        names_ = std::make_unique<THigherBankNames>();
        HigherBank = bank_.get();
        HigherBankNames = names_.get();
        ResetHigherBankNameCache();
    }
    void TearDown() override {
        HigherBank = nullptr;
        HigherBankNames = nullptr;
        ResetHigherBankNameCache();
    }
    // Appends at NumPatchesInList and raises the count, so entries keep their insertion order and
    // index.
    void Add(uint8_t patch, uint8_t msb, uint8_t lsb, const char* name) {
        const int i = bank_->NumPatchesInList++;
        bank_->Patch[i] = patch;
        bank_->MSB[i] = msb;
        bank_->LSB[i] = lsb;
        names_->Name[i] = name;
    }
    std::unique_ptr<THigherBank> bank_;
    std::unique_ptr<THigherBankNames> names_;
};

}  // namespace

TEST(PatchNumberName, ShowsOnlyTheBanksThatAreSet) {
    // The label stops at the last non-zero bank: LSB 0 drops both, and MSB 0 is shown only as a
    // placeholder when LSB is set.
    EXPECT_EQ(PatchNumberName(25, 0, 0), "25: ");
    EXPECT_EQ(PatchNumberName(25, 8, 0), "25/8: ");
    EXPECT_EQ(PatchNumberName(25, 0, 2), "25/0/2: ");
    EXPECT_EQ(PatchNumberName(25, 8, 2), "25/8/2: ");
}

TEST_F(HigherBankNamesTest, FindsTheFirstEntryWithPatchAndBothBanks) {
    Add(25, 8, 0, "Steel Guitar 2");
    Add(25, 0, 2, "Steel Guitar Bright");
    Add(25, 0, 2, "Later duplicate");
    int32_t index = 99;
    // The first matching entry wins, at index 1, not the duplicate at 2. A miss returns an empty
    // string and sets index to -1.
    EXPECT_EQ(FindName(25, 0, 2, index), "Steel Guitar Bright");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindName(26, 0, 2, index), "");
    EXPECT_EQ(index, -1);
    EXPECT_EQ(MaybeFindHigherBankName(25, 0, 2, index, true), "25/0/2: Steel Guitar Bright");
}

TEST_F(HigherBankNamesTest, SkipsPatchesThatNeverReachTheTable) {
    // Patches 0 and 129 are never found even though they are listed, and neither is an entry with
    // both banks 0.
    Add(0, 1, 0, "zero");
    Add(129, 1, 0, "too high");
    Add(5, 0, 0, "no bank");
    int32_t index = 0;
    for (uint8_t patch : {0, 129})
        EXPECT_EQ(MaybeFindHigherBankName(patch, 1, 0, index, true), "") << int(patch);
    EXPECT_EQ(MaybeFindHigherBankName(5, 0, 0, index, true), "");
    EXPECT_EQ(index, -1);
}

TEST_F(HigherBankNamesTest, ASecondLookUpOfTheSamePatchUsesTheCache) {
    Add(25, 0, 2, "Steel Guitar Bright");
    int32_t index = 0;
    ASSERT_EQ(MaybeFindHigherBankName(25, 0, 2, index, true), "25/0/2: Steel Guitar Bright");
    // The table changes behind the cache: the second look-up does not search.
    names_->Name[0] = "Renamed";
    EXPECT_EQ(MaybeFindHigherBankName(25, 0, 2, index, true), "25/0/2: Steel Guitar Bright");
    // After the reset the table is searched again and the new name shows.
    ResetHigherBankNameCache();
    EXPECT_EQ(MaybeFindHigherBankName(25, 0, 2, index, true), "25/0/2: Renamed");
}

TEST(HigherBankNames, NoListLoadedFindsNothing) {
    // No fixture here: with no table set up by this test, look-ups find nothing and index becomes
    // -1.
    ResetHigherBankNameCache();
    int32_t index = 7;
    EXPECT_EQ(FindName(25, 0, 2, index), "");
    EXPECT_EQ(index, -1);
    EXPECT_EQ(MaybeFindHigherBankName(25, 0, 2, index, true), "");
}
