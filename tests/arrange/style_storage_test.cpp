// The style maker's storage of the flat style image: location numbers, the
// checks before a save, and the panic locations computed after a load.
#include <gtest/gtest.h>

#include "arrange/pattern_choice.h"
#include "arrange/pattern_records.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_storage.h"
#include "style_fixture.h"

namespace {

class StyleStorageTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        ASSERT_TRUE(OpenSF(Path("WORK.SED"), true));
        MakeABlankSS();
        WriteSSToTheFile();
    }
    void TearDown() override {
        CloseSF();
        StyleTest::TearDown();
    }

    // Writes a blank record of a kind to a new location in a grid cell.
    static int32_t Put(int32_t row, int32_t col, uint16_t id) {
        const int32_t loc = NextAvailableLocation();
        if (id == kBassPatternId) {
            MakeABlankSB();
            WritePatternSlot(loc, &NV3->SB);
        } else if (id == kCompPatternId) {
            MakeABlankSC();
            WritePatternSlot(loc, &NV3->SC);
        } else {
            MakeABlankSD();
            WritePatternSlot(loc, &NV3->SDr);
        }
        SV->Location[row][col] = static_cast<int16_t>(loc);
        SV->Weight[row][col] = 5;
        return loc;
    }
};

TEST_F(StyleStorageTest, ANewStyleStartsAtLocationOneAndReusesDeletedOnes) {
    EXPECT_EQ(SV->NextAvailLocation, 1);
    SSRow = 5;
    SSCol = 0;
    MakeABlankSB();
    WriteSBToTheFile();
    EXPECT_EQ(SV->Location[5][0], 1);
    EXPECT_EQ(SBLocation, 1);
    SV->Deleted[1] = 1;
    SV->SomethingToDelete = 1;
    EXPECT_EQ(NextAvailableLocation(), 1);
    EXPECT_EQ(SV->Deleted[1], 0);
    EXPECT_EQ(NextAvailableLocation(), 2);
}

TEST_F(StyleStorageTest, TheSaveChecksRepairTheGrid) {
    const int32_t bass = Put(5, 0, kBassPatternId);
    Put(5, 1, kBassPatternId);
    SV->Location[5][1] = static_cast<int16_t>(bass);  // two cells, one pattern
    SV->Location[6][0] = SV->NextAvailLocation;       // past the last location
    SV->Weight[6][0] = 3;
    SV->Weight[7][0] = 4;                                  // a weight without a pattern
    const int32_t drum = Put(0, 0, kCompPatternId);        // a recorded drum pattern
    const int32_t wrong = Put(13 + 1, 0, kBassPatternId);  // a bass record in a piano row
    VerifyThatLocationNumbersAreNotTooHighAndAreNotCorrupt();
    EXPECT_EQ(SV->Location[5][0], bass);
    EXPECT_EQ(SV->Location[5][1], 0);
    EXPECT_EQ(SV->Weight[5][1], 0);
    EXPECT_EQ(SV->Location[6][0], 0);
    EXPECT_EQ(SV->Weight[7][0], 0);
    EXPECT_EQ(SV->Location[0][0], drum);
    EXPECT_EQ(SV->Location[14][0], 0);
    EXPECT_EQ(SV->Deleted[wrong], 1);
}

TEST_F(StyleStorageTest, ConfirmingIdentifiersMarksEverySlot) {
    Put(0, 0, kDrumPatternId);
    Put(5, 0, kBassPatternId);
    // Slot 0 was never written: it gets the marker and identifier of the
    // first empty cell's row (a drum row).
    WriteAllTheLocationsToTheStyleAndConfirmIdenitifiers();
    uint8_t slot[kPatternSlotSize];
    ASSERT_TRUE(SFRead(SSFilePos(0), slot, kPatternSlotSize));
    EXPECT_EQ(slot[0] | slot[1] << 8, kSlotMarker);
    EXPECT_EQ(slot[2] | slot[3] << 8, kDrumPatternId);
    ASSERT_TRUE(SFRead(SSFilePos(2), slot, kPatternSlotSize));
    EXPECT_EQ(slot[4] | slot[5] << 8, 2);  // its own location
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text.rfind("Identifier not found. Fixing.", 0), 0u);
}

TEST_F(StyleStorageTest, GridQueriesAndPanicLocations) {
    Put(0, 2, kDrumPatternId);
    const int32_t bassA = Put(5, 3, kBassPatternId);
    const int32_t pianoA = Put(14, 0, kCompPatternId);
    EXPECT_EQ(PatternCount(0, 39), 3);
    EXPECT_EQ(PatternCount(5, 4), 0);
    EXPECT_TRUE(AnythingInTheseRows(4, 12));
    EXPECT_FALSE(AnythingInTheseRows(8, 11));
    EXPECT_EQ(AnyLocations(4, 12), bassA);
    EXPECT_TRUE(SSPatternAvailable(0));
    EXPECT_EQ(theFirstNonZeroCol, 2);

    AssignPanicLocations();
    EXPECT_EQ(PanicSBLocationASub, bassA);
    EXPECT_EQ(PanicSBLocationBSub, bassA);  // no B rows: the A location
    EXPECT_EQ(PanicPianoLocationASub, pianoA);
    EXPECT_EQ(PanicGuitLocationASub, 0);
    EXPECT_FALSE(AnyBBassPatternsAvailable);
    EXPECT_EQ(NV2->Max29[5], 3);
    EXPECT_TRUE(KompOn[0]);
    EXPECT_FALSE(KompOn[1]);  // no guitar patterns
}

TEST_F(StyleStorageTest, ReadingFromTheFlatImageFallsBackToThePanicPattern) {
    const int32_t bass = Put(5, 0, kBassPatternId);
    const int32_t comp = Put(14, 0, kCompPatternId);
    const int32_t drums = Put(0, 0, kDrumPatternId);
    const int32_t recorded = Put(1, 0, kCompPatternId);
    AssignPanicLocations();
    UserStyleInMemory = false;
    ReadSB(comp);  // a comping record where a bass one is wanted
    EXPECT_EQ(NV3->SB.Identifier, kBassPatternId);
    ReadSB(0);
    EXPECT_EQ(NV3->SB.Identifier, kBassPatternId);
    xReadSD(recorded);
    EXPECT_EQ(LDNOW, recorded);
    xReadSD(drums);
    EXPECT_EQ(LDNOW, 0);
    EXPECT_EQ(NV3->SDr.xIdentifier, kDrumPatternId);
    EXPECT_EQ(LocationType(comp), 2);
    EXPECT_EQ(LocationType(bass), 1);
}

TEST_F(StyleStorageTest, BlankRecordsAndTheOldMemo) {
    NV3->SDr.TimeBase = 12;
    MakeABlankSD();
    EXPECT_EQ(NV3->SDr.TimeBase, 12);
    EXPECT_EQ(NV3->SDr.Length, 1);
    MakeABlankSC();
    EXPECT_EQ(NV3->SC.DownTransposeLimit, 6);
    SV->Filler2ID231 = 0;
    SV->InternalSVLongFileName = "memo text";
    KillOldStyleMemo();
    EXPECT_EQ(SV->Filler2ID231, 231);
    EXPECT_TRUE(SV->InternalSVLongFileName.empty());
}

}  // namespace
