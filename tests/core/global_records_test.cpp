/*
 * Checks that the shared global records keep their exact sizes and the byte offsets of their
 * marker fields, and that the records and shared tables hold their starting values once the
 * records fixture has set them up. A size or offset test fails as soon as a field is added,
 * removed or retyped, and each failure names the record or field involved.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "core/globals_gen.h"
#include "support/records_fixture.h"

TEST(GlobalRecordLayouts, HaveTheSizesTheEngineAndFilesExpect) {
    // The table pairs each record's name with its size, so a mismatch reports the record by name
    // while the other rows are still checked.
    const struct {
        const char* name;
        size_t actual, expected;
    } records[] = {
        {"TJVWI", sizeof(TJVWI), 249893},
        {"TShared", sizeof(TShared), 8202406},
        {"TShared2", sizeof(TShared2), 46002},
        {"TNewVar", sizeof(TNewVar), 424734},
        {"TNewVar2", sizeof(TNewVar2), 300941},
        {"TNewVar3", sizeof(TNewVar3), 144376},
        {"TNewVar3a", sizeof(TNewVar3a), 180335},
        {"TNewVar4", sizeof(TNewVar4), 32431},
        {"TNewVar5", sizeof(TNewVar5), 51457},
        {"TNV", sizeof(TNV), 86419},
        {"TNV2", sizeof(TNV2), 78223},
        {"TNV3", sizeof(TNV3), 39352},
        {"TNV4", sizeof(TNV4), 59484},
        {"Aliases", sizeof(*Aliases), 3200},
        {"TCol", sizeof(TCol), 8000},
        {"TCAMCount", sizeof(TCAMCount), 8192},
        {"TCAMCount2", sizeof(TCAMCount2), 64556},
        {"TS", sizeof(*TS), 1608},
        {"LyricArray", sizeof(*LyricArray), 13500},
        {"TensionMap", sizeof(*TensionMap), 1536},
    };
    for (const auto& r : records)
        EXPECT_EQ(r.actual, r.expected) << r.name;
}

TEST(GlobalRecordLayouts, KeepTheOffsetsOthersRelyOn) {
    EXPECT_EQ(offsetof(TJVWI, MustEqual231), 43100u);
    EXPECT_EQ(offsetof(TJVWI, xMustEqual231A), 47346u);
    EXPECT_EQ(offsetof(TJVWI, MustEqual231b), 50065u);
    EXPECT_EQ(offsetof(TJVWI, MustEqual231c), 197302u);
    EXPECT_EQ(offsetof(TJVWI, MustEqual231d), 197328u);
    // This field lies 4 bytes before MustEqual231d, inside the span between MustEqual231c and
    // MustEqual231d.
    EXPECT_EQ(offsetof(TJVWI, JVWISizeReportedByEXE), 197324u);
    EXPECT_EQ(offsetof(TJVWI, versiontag1), 249872u);
    EXPECT_EQ(offsetof(TJVWI, guiColors), 196790u);
    EXPECT_EQ(offsetof(TJVWI, audioEditColors), 169448u);
    EXPECT_EQ(offsetof(TJVWI, audioEditSettings), 169576u);
    EXPECT_EQ(offsetof(TShared, EXEReportedSharedSize), 8202400u);
    // Shared is 8202406 bytes long, so this marker at 8202404 fills its last two bytes.
    EXPECT_EQ(offsetof(TShared, EXESharedMustEQual199), 8202404u);
    EXPECT_EQ(offsetof(TNewVar, V7), 4025u);
    EXPECT_EQ(offsetof(TNewVar, V8), 364830u);
    // Chorus c, bar b of the per-chorus settings lies c * 65536 + b * 256 in.
    EXPECT_EQ(sizeof(Shared->f5ChorusChanges), 41u * 256 * 256);
}

// Reuses the records fixture's setup as it is, so the starting values are the fixture's.
class GlobalRecordsStart : public RecordsTest {};

// Each value checked here is non-zero, so it shows defaults were applied on top of a zero-filled
// record.
TEST_F(GlobalRecordsStart, StartingValuesFollowZeroFilling) {
    EXPECT_EQ(NewVar->DLLTrackNumber, 1);
    EXPECT_TRUE(NewVar->SongPatchChangesOn);
    EXPECT_TRUE(NewVar->SongStylePatchChangesOn);
    EXPECT_TRUE(NewVar->SongGSPatchesForSongs);
    EXPECT_EQ(NewVar->private_NWTrk, 5);
    EXPECT_EQ(NewVar->InterpolatedNote[19][1][11][11], 127);
    EXPECT_EQ(NewVar->TimeSigFromBar, 1);
    EXPECT_EQ(NewVar->TimeSigNumBars, 8);
    EXPECT_EQ(NewVar->TimeSigSelection, 3);
    EXPECT_EQ(NewVar->NHighNote, -1);
    EXPECT_EQ(NewVar->NLowNote, -1);
    EXPECT_FLOAT_EQ(NewVar->TempoDivisor, 1.0f);
    EXPECT_EQ(NewVar2->FactorySDNoteNum[0], 35);
    EXPECT_EQ(NewVar2->FactorySDNoteNum[17], 69);
    EXPECT_EQ(NV->QuantArray[6], 48);
    EXPECT_EQ(NV->WaltzVels[2], 110);
    EXPECT_EQ(NV->WaltzDurs[3], 110);
    EXPECT_EQ(NV->CurrentEvIndex[0], -1);
    EXPECT_TRUE(NewVar4->SZ.PlayBackChannelFilter[15]);
}

TEST_F(GlobalRecordsStart, SharedCarriesItsAlignmentMarksAndDefaults) {
    // The size stored in the record equals the TShared size checked in the layout table.
    EXPECT_EQ(Shared->EXEReportedSharedSize, 8202406);
    EXPECT_EQ(Shared->EXESharedMustEQual199, 199);
    EXPECT_TRUE(Shared->GenerateSongEndingBars);
    EXPECT_EQ(Shared->HarmonyChannelOf[0], 11);
    EXPECT_EQ(Shared->HarmonyChannelOf[3], 14);
    EXPECT_EQ(Shared->OverallTimeSigNumerator, 4);
    EXPECT_TRUE(Shared->LoopSettingsAnyRange);
    EXPECT_EQ(Shared->LoopSettingsBarFrom, 1);
    EXPECT_EQ(Shared->LoopSettingsNumberOfBars, 32);
}

TEST_F(GlobalRecordsStart, SharedGlobalsTakeTheirStartingTables) {
    EXPECT_EQ(NumSharpsOfKeyNum[2], -5);  // Db
    // Key names are padded to three characters, so Db carries a trailing space.
    EXPECT_EQ(KeyName[2].str(), "Db ");
    EXPECT_EQ(KeyName[18].str(), "Cm ");
    EXPECT_EQ(NumSharpsOfKeyNum[18], -3);
    EXPECT_EQ(note_name[0].str(), "");
    EXPECT_EQ(note_name[13].str(), "C#");
    // The table is indexed with negative numbers, so it accepts at least -8 through 8.
    EXPECT_EQ(KeySignToKeyNum[-8], 5);
    EXPECT_EQ(KeySignToKeyNum[8], 16);
    EXPECT_EQ(Open[1][3], 28);
    EXPECT_EQ(PedalOffEv.Data[1], 0x40);
    EXPECT_EQ(DEFAULTSongSG.PercentageFills, 0x3C);
    EXPECT_EQ(kSimplifyExtensionFrom11thsTo9ths[176], 128);
    EXPECT_TRUE(FirstTimePaint);
    EXPECT_EQ(SongNewTempo, 140);
    EXPECT_EQ(xGResolution, 10);
}
