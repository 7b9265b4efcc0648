// Jamvera's own styles: every source compiles with the program's writer,
// loads, passes the format check, compresses back to the same bytes, and
// holds the parts and rows a song needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "arrange/builtin_style_lookups.h"
#include "arrange/pattern_records.h"
#include "arrange/style_file/style_extra.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_storage.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each style's source is read from data/styles, two levels above the test data directory, as the
// style name followed by .txt.
const fs::path kSources = fs::path(JV_TEST_DATA_DIR) / ".." / ".." / "data" / "styles";

// Expected holds what a loaded style must report: beats per bar, checked against style byte 34,
// and whether it swings, checked against the negation of F4StyleIsStraight.
struct Expected {
    int beats;
    bool swing;
};
// The map orders its keys, so every loop below visits the eight styles alphabetically; JVWALTZ is
// the only one with three beats.
const std::map<std::string, Expected> kStyles = {
    {"JVSWING", {4, true}},   {"JVWALTZ", {3, true}},   {"JVBOSSA", {4, false}},
    {"JVBALLAD", {4, false}}, {"JVPOPROK", {4, false}}, {"JVCNTRY", {4, false}},
    {"JVBLUES", {4, true}},   {"JVFUNK", {4, false}},
};

class AuthoredStylesTest : public StyleTest {
  protected:
    // A missing file leaves the stream empty, so Build gets an empty text; the returned string is
    // what Load, ExpandFile and Bytes take as the compiled style.
    std::string BuildSource(const fs::path& source) {
        std::ifstream in(source);
        std::stringstream text;
        text << in.rdbuf();
        return Build(text.str());
    }
};

TEST_F(AuthoredStylesTest, TheEightStylesAreThere) {
    for (const auto& [name, expected] : kStyles) {
        EXPECT_TRUE(fs::exists(kSources / (name + ".txt"))) << name;
    }
}

TEST_F(AuthoredStylesTest, EveryStyleLoadsChecksAndRoundTrips) {
    for (const auto& [name, expected] : kStyles) {
        SCOPED_TRACE(name);
        const std::string sty = BuildSource(kSources / (name + ".txt"));
        // The format update runs on the built file before Load, so Load and the later byte
        // comparison both see the updated bytes.
        ASSERT_TRUE(UpdateStyleToCurrentFormat(sty));
        ASSERT_TRUE(Load(sty)) << StyleFileError;
        EXPECT_EQ(GetStyleByte(34, 4), expected.beats);
        EXPECT_EQ(F4StyleIsStraight, !expected.swing);
        EXPECT_FALSE(StyleX.SXlongname.empty());

        // Slot markers only where slots start, one per location.
        const std::vector<uint8_t> file = Bytes(sty);
        // The number of markers must equal NextAvailLocation and the nth marker must sit at
        // location n's offset, so markers appear in location order with none extra.
        const std::vector<int32_t> markers =
            SlotMarkerOffsets(file.data(), static_cast<int32_t>(file.size()));
        ASSERT_EQ(static_cast<int32_t>(markers.size()), SV->NextAvailLocation);
        for (int32_t n = 0; n < SV->NextAvailLocation; ++n)
            EXPECT_EQ(LocationOffset(n), markers[n]);

        const std::string sed = Path(name + ".SED");
        const std::string again = Path(name + "-AGAIN.STY");
        // Expanding to a .SED and compressing to a second .STY must give back the exact bytes of
        // the first, and no notice may be shown along the way.
        ASSERT_TRUE(ExpandFile(0, sty, sed));
        ASSERT_TRUE(CompressFile(again, sed, false)) << StyleFileError;
        EXPECT_EQ(Bytes(again), file);
        EXPECT_TRUE(HeadlessNotices().shown.empty());
    }
}

// Drums A, B, fill and a two-bar ending; every other part with patterns for
// substyles A and B of a bar and shorter chunks, and an ending in the
// drums' column.
TEST_F(AuthoredStylesTest, EveryPartHasItsRows) {
    for (const auto& [name, expected] : kStyles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(BuildSource(kSources / (name + ".txt"))));
        // Rows 0 to 2 are checked one at a time so a failure names the empty row; row 3 needs both
        // columns 0 and 1 for the two-bar ending.
        for (int row = 0; row <= 2; ++row)
            EXPECT_TRUE(AnythingInTheseRows(row, row)) << row;
        EXPECT_GT(SV->Location[3][0], 0);
        EXPECT_GT(SV->Location[3][1], 0);
        // Parts start at rows 4, 13, 22 and 31 and span nine rows each; offsets 0 and 4 are not
        // required, and offset 8 needs column 0 filled, e.g. row 39 for the part starting at 31.
        for (int first : {4, 13, 22, 31}) {
            for (int offset : {1, 2, 3, 5, 6, 7, 8}) {
                EXPECT_TRUE(AnythingInTheseRows(first + offset, first + offset))
                    << "row " << first + offset;
            }
            EXPECT_GT(SV->Location[first + 8][0], 0) << "ending of row " << first;
        }
        for (int row = 0; row < 40; ++row) {
            for (int col = 0; col < 30; ++col) {
                const int32_t loc = SV->Location[row][col];
                if (loc == 0)
                    continue;
                const int32_t kind = LocationType(loc);
                // Rows 0 to 3 must hold type 0, rows 4 to 12 type 1, and rows 13 and up type 2;
                // for example, row 22 expects 2.
                EXPECT_EQ(kind, row < 4 ? 0 : (row < 13 ? 1 : 2)) << row << "," << col;
            }
        }
    }
}

// Every bass and comping pattern stays inside its row's length.
TEST_F(AuthoredStylesTest, PatternsFitTheirChunks) {
    for (const auto& [name, expected] : kStyles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(BuildSource(kSources / (name + ".txt"))));
        // One beat is 120 ticks, so a 4/4 bar is 480 and a waltz bar 360; lengths is indexed by a
        // row's offset within its nine-row part.
        const int32_t bar = expected.beats * 120;
        const int32_t lengths[] = {2 * bar, bar, 240, 120, 2 * bar, bar, 240, 120, 2 * bar};
        for (int row = 4; row < 40; ++row) {
            // Row 7 gives offset 3 (length 120), while row 31 gives (31 - 13) % 9 = 0, which is
            // two bars.
            const int32_t offset = row < 13 ? row - 4 : (row - 13) % 9;
            for (int col = 0; col < 30; ++col) {
                const int32_t loc = SV->Location[row][col];
                if (loc == 0)
                    continue;
                const uint8_t* data = nullptr;
                // Both reads fill a shared NV3 buffer, so data points at whichever pattern was
                // read last and has to be decoded before the next read.
                if (row < 13) {
                    ReadSB(loc);
                    data = &NV3->SB.MidiData[0];
                } else {
                    ReadSC(loc);
                    data = &NV3->SC.MidiData[0];
                }
                for (const MPEvent& e : DecodeMPData(data, kMPDataSize)) {
                    // An event may sit exactly on the chunk's end tick, and its first data byte
                    // must fit in seven bits.
                    EXPECT_LE(e.tick, lengths[offset]) << row << "," << col;
                    EXPECT_LT(e.data1, 128);
                }
            }
        }
    }
}

}  // namespace
