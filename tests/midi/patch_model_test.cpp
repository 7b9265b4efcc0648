/*
 * Covers the patch model: whether GM2 mode is on, the slot tables that InitGM2Names builds from
 * the variation source, and lookups between slots and program/bank bytes. Each test calls Fill to
 * set GM2Status and rebuild the tables, because the tables depend on that status. SetUp installs
 * three variation lines and allows bank changes. TearDown removes the source and allows bank
 * changes again, so no test leaks its setup into the next. The last test checks that the fixed
 * part-numbering tables agree with each other.
 */
#include "midi/patch_model.h"

#include <gtest/gtest.h>

#include <string>

#include "core/globals_gen.h"
#include "core/instrument_names.h"
#include "core/records_gen.h"
#include "support/records_fixture.h"

class PatchModelTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        InternalAllowBankChanges = true;
        // As the later tests show, each "name=program=variant" line fills the next slot from 129
        // on: the third line becomes slot 131, with program 27, bank MSB 121 and LSB 1. The empty
        // string for index 3 and above ends the list.
        SetGM2VariationSource([](int32_t i) -> std::string {
            const char* texts[] = {"Acoustic Grand Piano (wide)=1=1",
                                   "Acoustic Grand Piano (dark)=1=2", "Jazz Guitar (mellow)=27=1"};
            return i < 3 ? texts[i] : "";
        });
        JVWI->ShowGMNumbers = false;
    }
    void TearDown() override {
        SetGM2VariationSource(nullptr);
        InternalAllowBankChanges = true;
        RecordsTest::TearDown();
    }
    // InitGM2Names has to run after GM2Status changes. For example, status 2 puts the piano
    // variations at MSB 8 and 16 instead of 121.
    static void Fill(uint8_t gm2Status) {
        JVWI->GM2Status = gm2Status;
        InitGM2Names();
    }
};

TEST_F(PatchModelTest, GM2ModeFollowsGM2Status) {
    Fill(0);
    EXPECT_FALSE(GM2());
    EXPECT_EQ(NumGMPatches(), 128);
    Fill(1);
    EXPECT_TRUE(GM2());
    EXPECT_EQ(NumGMPatches(), 255);
    Fill(2);
    EXPECT_TRUE(GM2());
}

TEST_F(PatchModelTest, SlotBytesAndNameComeFromTheInstrumentList) {
    Fill(1);
    EXPECT_EQ(PatchOfGM2(131), 27);
    EXPECT_EQ(Bank0OfGM2(131), 121);
    EXPECT_EQ(Bank32OfGM2(131), 1);
    EXPECT_EQ(PatchNameOfGM2(131), "Jazz Guitar (mellow)");
    EXPECT_EQ(PatchOfGM2(64), 64);
    EXPECT_EQ(PatchNameOfGM2(1), "Acoustic Piano");
}

// Outside GM2 a variation slot collapses to its program: slot 130 becomes 1 and slot 131 becomes
// 27. Numbers below 128 pass through unchanged.
TEST_F(PatchModelTest, OutsideGM2AVariationFallsBackToItsProgram) {
    Fill(0);
    EXPECT_EQ(MaybeAdjustGM2Selection(130), 1);
    EXPECT_EQ(MaybeAdjustGM2Selection(131), 27);
    EXPECT_EQ(MaybeAdjustGM2Selection(40), 40);
    Fill(1);
    EXPECT_EQ(MaybeAdjustGM2Selection(130), 130);
}

TEST_F(PatchModelTest, GM2PatchFindsTheLowestSlotOfABankTriple) {
    Fill(1);
    EXPECT_EQ(GM2Patch(1, 121, 1), 129);
    EXPECT_EQ(GM2Patch(1, 121, 2), 130);
    EXPECT_EQ(GM2Patch(1, 0, 0), 1);
    // A later slot with the same bytes never wins over an earlier one.
    NewVar4->GM2PatchNum[200] = 27;
    NewVar4->GM2BankNum0[200] = 121;
    NewVar4->GM2BankNum32[200] = 1;
    EXPECT_EQ(GM2Patch(27, 121, 1), 131);

    Fill(2);
    EXPECT_EQ(GM2Patch(1, 8, 0), 129);
    EXPECT_EQ(GM2Patch(1, 16, 0), 130);
}

TEST_F(PatchModelTest, GM2PatchFallsBackToThePlainProgramSlot) {
    Fill(1);
    // No slot holds these bytes; the plain slot is read from the table, not
    // assumed to be the patch.
    NewVar4->GM2PatchNum[7] = 9;
    EXPECT_EQ(GM2Patch(7, 5, 5), 9);
    EXPECT_EQ(GM2Patch(1, 121, 9), 1);
    Fill(0);
    EXPECT_EQ(GM2Patch(1, 121, 1), 1);
    EXPECT_EQ(GM2Patch(27, 121, 1), 27);
}

TEST_F(PatchModelTest, BankChangesNeedGM2AndAreHeldOffDuringALiveBankChange) {
    Fill(0);
    EXPECT_FALSE(GMPatchesCanHaveBankChanges());
    Fill(1);
    EXPECT_TRUE(GMPatchesCanHaveBankChanges());
    InternalAllowBankChanges = false;
    EXPECT_FALSE(GMPatchesCanHaveBankChanges());
}

// TrackOfFunction is indexed by key minus 3 for keys 3 to 10. Track numbers of 7 and above have no
// function entry. Tracks 0 to 6 must round-trip through the song-patch index.
TEST(PartTables, TheNumberingsAgree) {
    for (int key = 3; key <= 10; ++key) {
        const uint8_t track = TrackOfFunction[key - 3];
        EXPECT_EQ(TrackNumOfFunctionKey[key], track) << key;
        if (track < 7) {
            EXPECT_EQ(FunctionOfTrack[track], key) << key;
        }
    }
    for (int track = 0; track < 7; ++track) {
        EXPECT_EQ(TrackOfSongPatchIndex[SongPatchIndexOfTrack[track]], track) << track;
    }
    EXPECT_EQ(TrackNumOfFunctionKey[2], 8);  // master
    EXPECT_EQ(TrackOfFunction[7], 8);        // THRU has no track
    EXPECT_EQ(FunctionOfTrack[28], 10);
    EXPECT_EQ(gStyleInstOfTrack[1], 0);  // drums are style instrument 0
    EXPECT_EQ(gStyleInstOfTrack[0], 1);  // bass 1
}
