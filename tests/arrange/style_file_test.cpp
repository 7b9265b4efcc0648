// The compiled style file: zero-run packing, compression and expansion, the
// loader and what it does with damaged or hostile files.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "arrange/pattern_records.h"
#include "arrange/style_file/style_extra.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_storage.h"
#include "arrange/style_texts.h"
#include "core/string_lookup.h"
#include "style_fixture.h"
#include "support/child_process.h"

namespace {

// Expands a packed image and flags a failed expansion inside whichever test called it; 1 << 22
// caps the flat result at 4,194,304 bytes.
std::vector<uint8_t> Expand(const std::vector<uint8_t>& packed) {
    std::vector<uint8_t> flat;
    EXPECT_TRUE(
        StyleZeroRunExpand(packed.data(), static_cast<int32_t>(packed.size()), flat, 1 << 22));
    return flat;
}

// Each zero run is a zero byte followed by a count of at most 255, so 600 zeros become 255 + 255 +
// 90, and 0x5A is 90.
TEST(ZeroRunPacking, LongRunsSplitAt255) {
    const std::vector<uint8_t> zeros(600, 0);
    EXPECT_EQ(StyleZeroRunCompress(zeros.data(), 600),
              (std::vector<uint8_t>{0, 0xFF, 0, 0xFF, 0, 0x5A}));
}

// Fifty random images from 1 to 5000 bytes long, mostly zeros, checked for an exact round trip
// through packing and expansion.
TEST(ZeroRunPacking, RoundTripsImagesEndingInZerosAndRandomImages) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<uint8_t> flat(1 + random() % 5000);
        for (uint8_t& b : flat)
            b = random() % 3 == 0 ? static_cast<uint8_t>(random()) : 0;
        if (trial % 2 == 0) {
            // On even trials the last 300 bytes (or the whole image, if shorter) are zeroed, so
            // the image ends inside a zero run.
            std::fill(flat.end() - std::min<size_t>(flat.size(), 300), flat.end(), 0);
        }
        const std::vector<uint8_t> packed =
            StyleZeroRunCompress(flat.data(), static_cast<int32_t>(flat.size()));
        EXPECT_EQ(Expand(packed), flat);
        // An image that ends in zero must end in a complete zero-and-count pair, so the byte
        // before the last count is the zero.
        if (flat.back() == 0) {
            EXPECT_EQ(packed[packed.size() - 2], 0);
        }
    }
}

// The count byte for 208 zeros is 0xD0, and the bytes that follow it are 0xE0, 0xB0. These spell
// the same bytes the slot heads in these tests begin with, yet the packed output must show no slot
// marker to SlotMarkerOffsets and must still expand to the original.
TEST(ZeroRunPacking, ARunOf208BeforeASlotIdentifierLeavesNoMarker) {
    std::vector<uint8_t> flat(208, 0);
    flat.insert(flat.begin(), 7);
    flat.insert(flat.end(), {0xE0, 0xB0, 0x11});
    const std::vector<uint8_t> packed =
        StyleZeroRunCompress(flat.data(), static_cast<int32_t>(flat.size()));
    EXPECT_TRUE(SlotMarkerOffsets(packed.data(), static_cast<int32_t>(packed.size())).empty());
    EXPECT_EQ(Expand(packed), flat);
}

TEST(ZeroRunPacking, AMissingRunCountIsAnError) {
    // The last zero has no count byte after it, so expansion must fail and not read past the end.
    const uint8_t packed[] = {5, 0, 3, 0};
    std::vector<uint8_t> flat;
    EXPECT_FALSE(StyleZeroRunExpand(packed, 4, flat, 1000));
}

class StyleFileTest : public StyleTest {};

TEST_F(StyleFileTest, ABuiltStyleLoadsWithEverySlotIndexed) {
    const std::string path = Build(kSmallStyle);
    const std::vector<uint8_t> file = Bytes(path);
    // 130 bytes is also the length of the shortest damaged case below, so a real style must be
    // longer than that.
    ASSERT_GT(file.size(), 130u);
    // These two bytes are the format signature; the older-format damage case below changes exactly
    // these two.
    EXPECT_EQ(file[0], 0xD4);
    EXPECT_EQ(file[1], 0x30);

    ASSERT_TRUE(Load(path)) << StyleFileError;
    EXPECT_EQ(SV->StyleVersionNum, kStyleRecSize);
    EXPECT_EQ(SV->InternalSVLongFileName.str(), "Small Test Style");
    EXPECT_EQ(SV->Tempo, 120);
    EXPECT_EQ(SV->xNewInstrumentNumber[1], 34);
    EXPECT_EQ(SV->NextAvailLocation, 5);
    EXPECT_TRUE(UserStyleInMemory);

    const std::vector<int32_t> markers =
        SlotMarkerOffsets(file.data(), static_cast<int32_t>(file.size()));
    // The file must hold one slot marker for each location in use, and LocationOffset must give
    // the same offsets the marker scan finds.
    ASSERT_EQ(static_cast<int32_t>(markers.size()), SV->NextAvailLocation);
    for (int32_t n = 0; n < SV->NextAvailLocation; ++n)
        EXPECT_EQ(LocationOffset(n), markers[n]);
    // Row 4 + 1 holds the bass pattern and row 13 + 1 the piano pattern; location 0 has no slot,
    // so its type is 0.
    EXPECT_EQ(LocationType(SV->Location[4 + 1][0]), 1);
    EXPECT_EQ(LocationType(SV->Location[13 + 1][0]), 2);
    EXPECT_EQ(LocationType(0), 0);
}

TEST_F(StyleFileTest, ExpandingAndCompressingGivesTheSameFile) {
    const std::string path = Build(kSmallStyle);
    ASSERT_TRUE(Load(path));
    const std::string sed = Path("SMALL.SED");
    const std::string again = Path("AGAIN.STY");
    ASSERT_TRUE(ExpandFile(0, path, sed));
    // The flat .SED image is the header followed by every used slot, so its size is the file
    // position of the first unused location.
    EXPECT_EQ(static_cast<int32_t>(Bytes(sed).size()), SSFilePos(SV->NextAvailLocation));
    ASSERT_TRUE(CompressFile(again, sed, false)) << StyleFileError;
    // Compressing the expanded image must give the built file back byte for byte.
    EXPECT_EQ(Bytes(again), Bytes(path));
}

TEST_F(StyleFileTest, ExpandingAMissingFileSaysSo) {
    EXPECT_FALSE(ExpandFile(0, Path("NONE.STY"), Path("NONE.SED")));
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_EQ(HeadlessNotices().shown.back().text, "File not found");
}

// Each damaged file is refused, reported as a failure, and leaves the loaded
// style exactly as it was.
TEST_F(StyleFileTest, DamagedFilesAreRefusedAndKeepTheCurrentStyle) {
    const std::string path = Build(kSmallStyle);
    ASSERT_TRUE(Load(path));
    const std::vector<uint8_t> good = Bytes(path);
    StyleRec before;
    // A raw snapshot of the whole record, so each refused load can be checked against every byte
    // of the style in memory.
    std::memcpy(&before, SV, sizeof before);

    struct Damage {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Damage> cases;
    cases.push_back({"empty", {}});
    // Cuts at 130 and at 200 bytes both end before the header is complete; the last cut removes 40
    // bytes from the final slot.
    cases.push_back({"130 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 130)});
    cases.push_back(
        {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 200)});
    cases.push_back({"cut inside a slot", std::vector<uint8_t>(good.begin(), good.end() - 40)});
    std::vector<uint8_t> oldFormat = good;
    oldFormat[0] = 0x14;
    oldFormat[1] = 0x1E;
    cases.push_back({"older format", oldFormat});
    std::vector<uint8_t> runPastEnd = good;
    // A trailing zero is a run with no count after it.
    runPastEnd.push_back(0);
    cases.push_back({"ends with a zero", runPastEnd});
    std::vector<uint8_t> strayMarker = good;
    // Marker-like bytes placed at offset 60 fall inside the header, and the second insertion lands
    // inside a slot, so each must be caught as out of place.
    strayMarker.insert(strayMarker.begin() + 60, {0xD0, 0xE0, 0xC0});
    cases.push_back({"a marker inside the header", strayMarker});
    std::vector<uint8_t> strayInSlot = good;
    strayInSlot.insert(strayInSlot.end() - 20, {0xD0, 0xE0, 0xD0});
    cases.push_back({"a marker inside a slot", strayInSlot});

    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        const std::string damaged = Path("DAMAGED.STY");
        Write(damaged, d.bytes);
        EXPECT_FALSE(Load(damaged));
        EXPECT_FALSE(StyleFileError.empty());
        EXPECT_EQ(std::memcmp(&before, SV, sizeof before), 0);
        // Load pointed the current style name at the damaged file; putting the good path back
        // means the next case starts from the same state.
        NV->gUserSTYNameBig = path;
    }
}

TEST_F(StyleFileTest, APatternCountThatDoesNotFitIsRefused) {
    const std::string path = Build(kSmallStyle);
    ASSERT_TRUE(Load(path));
    // Claim more locations than the file has slots.
    const std::string sed = Path("BIG.SED");
    ASSERT_TRUE(ExpandFile(0, path, sed));
    std::vector<uint8_t> flat = Bytes(sed);
    // NextAvailLocation is stored little-endian at bytes 4 and 5 of the flat image; 40 is more
    // locations than this style has slots.
    flat[4] = 40;  // NextAvailLocation
    flat[5] = 0;
    // The changed image is packed again, so the count is what makes the load fail, not damaged
    // packing.
    std::vector<uint8_t> packed =
        StyleZeroRunCompress(flat.data(), static_cast<int32_t>(flat.size()));
    Write(Path("COUNT.STY"), packed);
    EXPECT_FALSE(Load(Path("COUNT.STY")));
    flat[4] = 0x10;  // 10,000 locations
    flat[5] = 0x27;
    packed = StyleZeroRunCompress(flat.data(), static_cast<int32_t>(flat.size()));
    Write(Path("COUNT.STY"), packed);
    EXPECT_FALSE(Load(Path("COUNT.STY")));
}

TEST_F(StyleFileTest, AFileOf65000BytesOrMoreAsksFirst) {
    const std::string path = Build(kSmallStyle);
    std::vector<uint8_t> big = Bytes(path);
    // Padding with 0x11 takes the file to exactly 65,000 bytes, the smallest size that makes the
    // loader ask first.
    big.resize(65000, 0x11);
    Write(Path("HUGE.STY"), big);
    // With the answer "no" the load stops at the question, and its text is left as the error.
    HeadlessNotices().answer = false;
    EXPECT_FALSE(Load(Path("HUGE.STY")));
    EXPECT_EQ(StyleFileError, "Style is too big... Do you want to try anyway?");
    // Trying anyway reads it, and its garbage after the slots is refused.
    HeadlessNotices().answer = true;
    EXPECT_FALSE(Load(Path("HUGE.STY")));
    EXPECT_NE(StyleFileError, "Style is too big... Do you want to try anyway?");
    // At 64,999 bytes no question is asked; the load's own result is not checked here, only that
    // the size question was not the error.
    big.resize(64999);
    Write(Path("HUGE.STY"), big);
    HeadlessNotices().answer = false;
    Load(Path("HUGE.STY"));
    EXPECT_NE(StyleFileError, "Style is too big... Do you want to try anyway?");
}

// A flat image whose patterns hold too much to compress below the limit.
TEST_F(StyleFileTest, AStyleTooBigToCompressLeavesTheOldFileAlone) {
    const std::string path = Build(kSmallStyle);
    const std::vector<uint8_t> old = Bytes(path);
    ASSERT_TRUE(Load(path));
    const std::string sed = Path("FAT.SED");
    // The header is made to claim 80 locations before it is copied into the flat image, so the
    // compressor walks all 80 slots.
    SV->NextAvailLocation = 80;
    std::vector<uint8_t> flat(SSFilePos(80), 0);
    std::memcpy(flat.data(), SV, sizeof(StyleRec));
    std::mt19937 random(3);
    for (int n = 0; n < 80; ++n) {
        uint8_t* slot = flat.data() + SSFilePos(n);
        // Bytes 16 onward of each slot get values from 1 to 100, never zero, so zero-run packing
        // cannot shrink them.
        for (int i = 16; i < kPatternSlotSize; ++i)
            slot[i] = static_cast<uint8_t>(1 + random() % 100);
        // Bytes 0 to 3 get the marker and identifier head that the storage tests read from slot
        // bytes 0 to 3.
        slot[0] = 0xD0;
        slot[1] = 0xE0;
        slot[2] = slot[3] = 0xB0;
    }
    Write(sed, flat);
    EXPECT_FALSE(CompressFile(path, sed, false));
    // The failed compression must report the text of string 1313 and leave the existing .STY
    // untouched.
    EXPECT_EQ(StyleFileError, SR80(1313));
    EXPECT_EQ(Bytes(path), old);
}

TEST_F(StyleFileTest, APatternThatWouldMakeAStrayMarkerIsNotWritten) {
    const std::string path = Build(kSmallStyle);
    const std::vector<uint8_t> old = Bytes(path);
    ASSERT_TRUE(Load(path));
    const std::string sed = Path("STRAY.SED");
    ASSERT_TRUE(ExpandFile(0, path, sed));
    std::vector<uint8_t> flat = Bytes(sed);
    // The slot of the bass pattern in row 5, column 0.
    uint8_t* bass = flat.data() + SSFilePos(SV->Location[5][0]);
    // Marker-like bytes at offset 100 inside the pattern would read as a slot boundary, so the
    // compressor must refuse to write this image.
    bass[100] = 0xD0;
    bass[101] = 0xE0;
    bass[102] = 0xC0;
    Write(sed, flat);
    EXPECT_FALSE(CompressFile(path, sed, false));
    EXPECT_EQ(Bytes(path), old);
}

TEST_F(StyleFileTest, PatternExpansionStopsAtTheEndByteOnlyAfterTheRecordHead) {
    uint8_t* m = MemSSBytes();
    // The first 0xFC lies inside the record head and is copied as data; the second, at index 13,
    // ends the pattern.
    const uint8_t image[] = {0xD0, 0xE0, 0xB0, 0xB0, 0xFC, 1, 2, 3, 4, 5, 6, 7, 8, 0xFC, 9, 9};
    std::memcpy(m, image, sizeof image);
    // GetPatternFromMemSS reads from MemSSBytes and writes into OneK, so both are pointed at test
    // data here.
    TheStyleFileSize = sizeof image;
    std::vector<uint8_t> out(kPatternSlotSize, 0xEE);
    OneK = out.data();
    // The result 13 matches the index of the end byte that stopped the copy.
    EXPECT_EQ(GetPatternFromMemSS(0, true), 13);
    EXPECT_EQ(out[4], 0xFC);
    EXPECT_EQ(out[13], 0xFC);
    EXPECT_EQ(out[14], 0xEE);  // not reached
}

TEST_F(StyleFileTest, TheFormatCheckWantsTheCurrentHeaderSize) {
    const std::string path = Build(kSmallStyle);
    EXPECT_EQ(AmountToInsertInSSFile(path), 0);
    EXPECT_TRUE(UpdateStyleToCurrentFormat(path));
    std::vector<uint8_t> old = Bytes(path);
    // Zeroing the signature makes the file look like an older format, which the check says needs
    // 4800 bytes inserted and which the update refuses.
    old[0] = 0;
    old[1] = 0;
    Write(Path("OLD.STY"), old);
    EXPECT_EQ(AmountToInsertInSSFile(Path("OLD.STY")), 4800);
    EXPECT_FALSE(UpdateStyleToCurrentFormat(Path("OLD.STY")));
    // Both an empty name and a missing file report nothing to insert.
    EXPECT_EQ(AmountToInsertInSSFile(""), 0);
    EXPECT_EQ(AmountToInsertInSSFile(Path("MISSING.STY")), 0);
}

TEST_F(StyleFileTest, ChoosingAStyleByNameLoadsItInCapitals) {
    const std::string path = Build(kSmallStyle);
    // The file is given a lower-case name so that the name kept after loading shows the conversion
    // to capitals.
    std::filesystem::rename(path, Path("small.sty"));
    Shared->LoadThisSpecificStyle = Path("small.sty");
    EXPECT_TRUE(ChooseAUserSTYStyleBIG(0));
    EXPECT_EQ(NV->gUserSTYNameBig.str(), Path("SMALL.STY"));
    EXPECT_EQ(SV->InternalSVLongFileName.str(), "Small Test Style");
}

// The case that showed it: on a nearly full disk the save reported success
// and left an empty .STY. Now it fails, says why, and the old style stays.
TEST_F(StyleFileTest, AStyleSaveOnAFullDiskFailsAndKeepsTheOldStyle) {
    const std::string path = Build(kSmallStyle);
    const std::vector<uint8_t> old = Bytes(path);
    ASSERT_TRUE(Load(path));
    const std::string sed = Path("SMALL.SED");
    ASSERT_TRUE(ExpandFile(0, path, sed));
    const int code = RunInChild([&] {
        // The child may write at most 64 bytes to any file, far less than the packed style, so the
        // write must fail part way.
        LimitFileSizeInChild(64);
        const bool saved = CompressFile(path, sed, false);
        // The child returns 0 only when the save failed and the error mentions "too large".
        return !saved && StyleFileError.find("too large") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Bytes(path), old);
}

// The case that showed it: the old .stx was erased before the new one was
// written, so a kill lost it.
TEST_F(StyleFileTest, AKilledStyleExtrasSaveKeepsTheOldFile) {
    const std::string sty = Path("EXTRA.STY");
    SetStyleXToDefaults();
    // A non-default tone value means SaveStyleX writes a file instead of removing it.
    StyleX.StyleTone[2] = 5;
    ASSERT_TRUE(SaveStyleX(sty));
    const std::vector<uint8_t> old = Bytes(StyleXFileName(sty));
    ASSERT_EQ(old.size(), sizeof(TStyleX));
    StyleX.StyleTone[2] = -7;
    EXPECT_EQ(RunInChild([&] {
                  // The hook kills the child in the middle of the save; the exit code 128 +
                  // SIGKILL shows the kill happened.
                  SetSaveHook(KillDuringSave);
                  SaveStyleX(sty);
                  return 0;
              }),
              128 + SIGKILL);
    // The file left after the kill must be the old one, byte for byte.
    EXPECT_EQ(Bytes(StyleXFileName(sty)), old);
    ASSERT_TRUE(SaveStyleX(sty));
    ReadInStyleX(sty);
    EXPECT_EQ(StyleX.StyleTone[2], -7);
    // Nothing left to keep: the file goes, as before.
    SetStyleXToDefaults();
    ASSERT_TRUE(SaveStyleX(sty));
    EXPECT_FALSE(std::filesystem::exists(StyleXFileName(sty)));
    // No partly written file named with the "EXTRA.STX." prefix may be left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(home_))
        EXPECT_EQ(entry.path().filename().string().find("EXTRA.STX."), std::string::npos);
}

}  // namespace
