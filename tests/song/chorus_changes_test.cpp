/*
 * Tests a zero-run byte codec and per-chorus, per-bar song settings. In the codec, nonzero bytes
 * are copied as they are, and each run of zeros becomes a 0 followed by a count of at most 255,
 * with two closing zeros after the code. An all-zero block codes to nothing. Expansion takes the
 * code length without those closing zeros and reports how many bytes the code stands for.
 * CompressThis and UnCompressThis work through a shared buffer whose length is CompressedSize, and
 * a reader can fill that buffer through ReserveCompressedArray. The chorus getters return a
 * chorus's own value from Shared->f5ChorusChanges; when their last argument is false they fall
 * back to the song-level value, and writing chorus 0 sets that song-level value.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/globals_gen.h"
#include "song/files/zero_run_codec.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "tests/song/record_fixture.h"

namespace {

// The output starts filled with 0xAA so bytes the expansion never writes cannot pass as zeros; the
// two closing zeros are left off the length.
std::vector<uint8_t> Expand(const std::vector<uint8_t>& code, size_t maxSize, int64_t* count) {
    std::vector<uint8_t> out(maxSize, 0xAA);
    *count = ZeroRunExpand(code.data(), code.size() - 2, out.data(), maxSize);
    return out;
}

}  // namespace

TEST(ZeroRunCodec, MatchesTheWorkedExamples) {
    const struct {
        std::vector<uint8_t> block;
        std::vector<uint8_t> code;  // with the two closing zeros
    } cases[] = {
        {{5, 0, 0, 0, 7}, {5, 0, 3, 7, 0, 0}},
        {std::vector<uint8_t>(300, 0), {}},  // all zero: nothing stored
        {[] {
             std::vector<uint8_t> b(301, 0);
             b[0] = 9;
             return b;
         }(),
         {9, 0, 255, 0, 45, 0, 0}},
        {{1, 2, 0, 0}, {1, 2, 0, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        // The compressor's result includes the two closing zeros.
        EXPECT_EQ(ZeroRunCompress(c.block.data(), c.block.size()), c.code);
    }
}

TEST(ZeroRunCodec, RoundTripsBlocksOfEveryKind) {
    // A fixed seed keeps every run identical; each density is the percentage of nonzero bytes,
    // from none to all.
    std::mt19937 random(7);
    for (int density : {0, 1, 10, 50, 90, 100}) {
        std::vector<uint8_t> block(5000);
        for (uint8_t& b : block) {
            // Nonzero values fall in 1..255, so a byte chosen as nonzero is never 0.
            b = static_cast<int>(random() % 100) < density
                    ? static_cast<uint8_t>(random() % 255 + 1)
                    : 0;
        }
        block[17] = 1;  // never all zero
        const std::vector<uint8_t> code = ZeroRunCompress(block.data(), block.size());
        int64_t count = 0;
        const std::vector<uint8_t> out = Expand(code, block.size(), &count);
        EXPECT_EQ(count, int64_t(block.size())) << density;
        EXPECT_EQ(out, block) << density;
    }
}

TEST(ZeroRunCodec, ExpansionNeverWritesPastItsTarget) {
    const std::vector<uint8_t> block = {1, 2, 3, 0, 0, 0, 0, 0, 4, 5};
    const std::vector<uint8_t> code = ZeroRunCompress(block.data(), block.size());
    // Every limit is below the block's 10 bytes: the count must exceed the limit, and nothing from
    // the limit onward may change.
    for (size_t maxSize : {0u, 2u, 3u, 5u, 9u}) {
        std::vector<uint8_t> out(maxSize + 8, 0xEE);
        const int64_t count = ZeroRunExpand(code.data(), code.size() - 2, out.data(), maxSize);
        EXPECT_GT(count, int64_t(maxSize));
        for (size_t i = maxSize; i < out.size(); ++i) {
            ASSERT_EQ(out[i], 0xEE) << maxSize;
        }
    }
    // A code that ends on a zero without its count stops there.
    const std::vector<uint8_t> cut = {7, 0};
    std::vector<uint8_t> out(4, 0xEE);
    // Only the 7 is produced, so the count is 1.
    EXPECT_EQ(ZeroRunExpand(cut.data(), cut.size(), out.data(), out.size()), 1);
}

// The whole per-chorus table, densely filled, codes to more than start-up's
// 1,000,001-byte buffer; the compressor grows its buffer instead of writing
// past it.
TEST(ZeroRunCodec, ADenseChorusTableFitsTheSharedBuffer) {
    // The bytes alternate 1 and 0, so each pair codes as 1, 0, 1: 41 × 65536 bytes give size / 2 ×
    // 3 bytes of code.
    std::vector<uint8_t> table(41 * 65536);
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = i % 2 ? 0 : 1;
    }
    ASSERT_TRUE(CompressThis(table.data(), static_cast<int32_t>(table.size())));
    EXPECT_EQ(CompressedSize, int32_t(table.size() / 2 * 3));
    // CompressedSize leaves out the closing zeros, so the buffer must hold two more bytes.
    EXPECT_GE(CompressedArrayCapacity(), size_t(CompressedSize) + 2);
    std::vector<uint8_t> back(table.size());
    int32_t count = 0;
    EXPECT_TRUE(UnCompressThis(back.data(), static_cast<int32_t>(back.size()), count));
    EXPECT_EQ(count, int32_t(table.size()));
    EXPECT_EQ(back, table);

    const uint8_t zeros[64] = {};
    // An all-zero block returns false and leaves CompressedSize at 0.
    EXPECT_FALSE(CompressThis(zeros, sizeof zeros));
    EXPECT_EQ(CompressedSize, 0);
}

TEST(ZeroRunCodec, AReaderFillsTheBufferThroughItsReservation) {
    // The code expands to 3, four zeros and 9, six bytes; its full length is used, since it
    // carries no closing zeros.
    const uint8_t code[] = {3, 0, 4, 9};
    uint8_t* buffer = ReserveCompressedArray(sizeof code);
    ASSERT_NE(buffer, nullptr);
    std::memcpy(buffer, code, sizeof code);
    // The reader sets CompressedSize itself after filling the reserved buffer.
    CompressedSize = sizeof code;
    uint8_t out[6];
    int32_t count = 0;
    UnCompressThis(out, sizeof out, count);
    EXPECT_EQ(count, 6);
    const uint8_t expected[] = {3, 0, 0, 0, 0, 9};
    EXPECT_EQ(std::memcmp(out, expected, sizeof out), 0);
    // A size beyond the buffer is read only as far as the buffer goes.
    CompressedSize = 1 << 30;
    EXPECT_TRUE(UnCompressThis(out, sizeof out, count));
}

using ChorusChanges = SongTest;

TEST_F(ChorusChanges, ChorusValuesFallBackToTheSongLevel) {
    // Bar 10's song-level change is 25; chorus 3 reads it only when fallback is allowed.
    InternalSetPercentTempoChange(10, 25, 0);
    EXPECT_EQ(ChorusBarGetPercentTempoChange(3, 10, 0, false), 25);
    EXPECT_EQ(ChorusBarGetPercentTempoChange(3, 10, 0, true), 0);
    ChorusBarSetPercentTempoChange(3, 10, -5, 0);
    EXPECT_EQ(ChorusBarGetPercentTempoChange(3, 10, 0, false), -5);
    ChorusBarSetPercentTempoChange(0, 11, 7, 0);
    EXPECT_EQ(InternalGetPercentTempoChange(11, 0), 7);
    // Calls with chorus 41 and bar 0 are made; only the bar-0 slot is checked afterwards.
    ChorusBarSetPercentTempoChange(41, 10, 9, 0);
    ChorusBarSetPercentTempoChange(3, 0, 9, 0);
    EXPECT_EQ(Shared->f5ChorusChanges[3][0].PercentChangeInTempo, 0);

    // A harmony change for chorus 2 must not show in chorus 1.
    ChorusBarSetHarmonyChange(2, 1, 8, 12);
    EXPECT_EQ(ChorusBarGetHarmonyChange(2, 1, 8, false), 12);
    EXPECT_EQ(ChorusBarGetHarmonyChange(1, 1, 8, false), 0);

    ChorusBarSetNotationLayoutNewLine(5, 20, 1, 0);
    EXPECT_EQ(ChorusBarGetNotationLayoutNewLine(5, 20, 0, false), 1);
    // Choruses past the table no longer read outside it.
    EXPECT_EQ(ChorusBarGetNotationLayoutNewLine(900, 20, 0, true), 0);
    ChorusBarSetNotationLayoutNewLine(900, 20, 1, 0);
}

TEST_F(ChorusChanges, StyleChangesPerChorus) {
    // The song-level style reads back in capitals with ".STY" added, while a chorus style is
    // stored as given; chorus 0 reads the song-level style even with fallback off.
    InternalSetStyleChange(4, "Bossa", false);
    EXPECT_EQ(ChorusBarGetStyleChange(2, 4, false), "BOSSA.STY");
    EXPECT_EQ(ChorusBarGetStyleChange(2, 4, true), "");
    ChorusBarSetStyleChange(2, 4, "JAZZWALTZ", false);
    EXPECT_EQ(ChorusBarGetStyleChange(2, 4, false), "JAZZWALTZ");
    EXPECT_EQ(ChorusBarGetStyleChange(0, 4, true), "BOSSA.STY");
}

TEST_F(ChorusChanges, BankPatchesAreCheckedAndFallBack) {
    // Of the patch values 200, 10 and 130, only the 10 comes back; the other two read as 0.
    SetChorusBarHBPatch(3, 2, 5, THBPatch{200, 10, 130});
    THBPatch patch;
    EXPECT_EQ(GetChorusBarHBPatch(3, 2, 5, true, patch), 0);
    EXPECT_EQ(patch.HBBank0MSBNum, 10);
    EXPECT_EQ(patch.HBBank32LSBNum, 0);
    SetChorusBarHBPatch(0, 2, 5, THBPatch{40, 1, 2});
    // Chorus 3's own patch is not used, so it falls back to chorus 0's program 40, but only when
    // fallback is allowed.
    EXPECT_EQ(GetChorusBarHBPatch(3, 2, 5, false, patch), 40);
    EXPECT_EQ(GetChorusBarHBPatch(3, 2, 5, true, patch), 0);
}

TEST_F(ChorusChanges, VolumeActionsFallBackToChorusZero) {
    // A value set on chorus 0 is what other choruses fall back to; a different third argument
    // reads 0.
    SetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(0, 9, 4, 2);
    EXPECT_EQ(GetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(6, 9, 4, false), 2);
    EXPECT_EQ(GetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(6, 9, 4, true), 0);
    SetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(6, 9, 4, -3);
    EXPECT_EQ(GetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(6, 9, 4, false), -3);
    EXPECT_EQ(GetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(6, 9, 9, false), 0);
}

TEST_F(ChorusChanges, WholeBarsCopyAcrossAllChoruses) {
    Shared->f5ChorusChanges[7][12].TempoChangeTo = 90;
    Shared->f5ChorusChanges[0][12].TempoChangeTo = 80;
    // The copy slot takes bar 12 from every chorus and pastes it into bar 40, keeping each
    // chorus's value.
    SetCopyf5ChorusChanges(3, 12);
    GetCopyf5ChorusChanges(40, 3);
    EXPECT_EQ(Shared->f5ChorusChanges[7][40].TempoChangeTo, 90);
    EXPECT_EQ(Shared->f5ChorusChanges[0][40].TempoChangeTo, 80);
    BlankCopyf5ChorusChanges(3);
    // Blanking slot 3 clears it in every chorus; the scrap slots copy the same way.
    EXPECT_EQ(Shared->Copyf5ChorusChanges[7][3].TempoChangeTo, 0);
    SetScrapf5ChorusChanges(1, 12);
    GetScrapf5ChorusChanges(2, 1);
    EXPECT_EQ(Shared->f5ChorusChanges[7][2].TempoChangeTo, 90);
}

TEST_F(ChorusChanges, TempoPerBarAndChorus) {
    (*BarTempoNum)[5] = 120;
    // With no chorus tempo, the bar's song-level tempo is used only when fallback is allowed; a
    // chorus tempo wins either way.
    EXPECT_EQ(ChorusBarGetTempoNum(2, 5, false), 120);
    EXPECT_EQ(ChorusBarGetTempoNum(2, 5, true), 0);
    Shared->f5ChorusChanges[2][5].TempoChangeTo = 90;
    EXPECT_EQ(ChorusBarGetTempoNum(2, 5, false), 90);
    EXPECT_EQ(ChorusBarGetTempoNum(2, 5, true), 90);
    ChorusBarSetTempoNum(41, 5, 100);
    ChorusBarSetTempoNum(3, 0, 100);
    EXPECT_EQ(Shared->f5ChorusChanges[3][0].TempoChangeTo, 0);
    // Chorus 0 writes the song-level BarTempoNum.
    ChorusBarSetTempoNum(0, 6, 77);
    EXPECT_EQ((*BarTempoNum)[6], 77);
}
