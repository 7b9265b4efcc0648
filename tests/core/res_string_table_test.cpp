/*
 * Tests TResStringTable on string-table resource images built in memory by ResFile. It covers
 * look-up by number, the layering of several loaded files, conversion to output code pages and the
 * marking levels, escaping and the resource-script export. It also checks that damaged or random
 * input is refused without altering what was already loaded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/res_file_bytes.h"
#include "core/res_string_table.h"

namespace {

using resfile::ResFile;

// Uses EXPECT instead of ASSERT, so a failed load still hands back the table and the test goes on
// to report what is in it.
TResStringTable Loaded(const std::vector<uint8_t>& bytes) {
    TResStringTable table;
    EXPECT_TRUE(table.LoadResImage(bytes.data(), bytes.size()));
    return table;
}

}  // namespace

TEST(ResStringTable, ReadsBlocksByNumber) {
    const auto bytes = ResFile({{0, u"zero"}, {15, u"fifteen"}, {33, u"thirty-three"}});
    TResStringTable table = Loaded(bytes);
    EXPECT_EQ(table.str(0), "zero");
    EXPECT_EQ(table.str(15), "fifteen");
    EXPECT_EQ(table.str(16), "");
    EXPECT_EQ(table.str(33), "thirty-three");
    // The highest block is 3, which covers strings 32 to 47, so the last index is 47 even though
    // only 33 holds text.
    EXPECT_EQ(table.lastIdx(), 47);
    EXPECT_EQ(table.strChars(33), 12);
    // Twelve characters of UTF-16 take 24 bytes.
    EXPECT_EQ(table.strBytes(33), 24);
    // 48 lies past the last block, so the length comes back as -1, not 0.
    EXPECT_EQ(table.strChars(48), -1);
    EXPECT_EQ(table.str(40000), "");
}

TEST(ResStringTable, LaterFilesWinWhereTheyHoldText) {
    TResStringTable table;
    const auto english = ResFile({{1, u"Volume"}, {2, u"Pan"}});
    // String 2 is empty in the second file, so the first file's "Pan" stays.
    const auto other = ResFile({{1, u"Lautst\u00e4rke"}, {2, u""}});
    ASSERT_TRUE(table.LoadResImage(english.data(), english.size()));
    ASSERT_TRUE(table.LoadResImage(other.data(), other.size()));
    EXPECT_EQ(table.strUTF8(1), "Lautst\xc3\xa4rke");
    EXPECT_EQ(table.str(1), "Lautst\xe4rke");  // Windows-1252
    EXPECT_EQ(table.str(2), "Pan");
}

TEST(ResStringTable, MarkingLevels) {
    TResStringTable table = Loaded(ResFile({{120, u"Volume"}, {121, u"x"}}));
    // At level 1, numbers with no text come back as "!" and the number, while present strings are
    // unchanged.
    table.setOutputCodePage(1252, 1);
    EXPECT_EQ(table.str(40000), "!40000");
    EXPECT_EQ(table.str(120), "Volume");
    // At level 2, present strings also get their number and "*" in front.
    table.setOutputCodePage(1252, 2);
    EXPECT_EQ(table.str(120), "120*Volume");
    EXPECT_EQ(table.strUTF16(121), u"!121");  // one character counts as absent here
    EXPECT_EQ(table.strUTF16(120), u"120*Volume");
}

TEST(ResStringTable, TextsThatTheCodePageLacksComeBackEmpty) {
    TResStringTable table = Loaded(ResFile({{5, u"\u65e5\u672c"}}));
    EXPECT_EQ(table.str(5), "");
    // Code page 932 can hold these two characters, so the same string now comes back with bytes.
    table.setOutputCodePage(932, 0);
    EXPECT_EQ(table.str(5), "\x93\xfa\x96\x7b");
}

TEST(ResStringTable, EscapesAndResourceScript) {
    TResStringTable table = Loaded(ResFile({{5, u"a\nb\"c\\"}, {6, u"it's \u0141"}}));
    EXPECT_EQ(table.strWithEscapedCharacters(5), "a\\nb\\\"c\\\\");
    // With the second flag set, only the newline is escaped, and the quote and backslash stay as
    // they are.
    EXPECT_EQ(table.strWithEscapedCharacters(5, true), "a\\nb\"c\\");
    // With the third flag, apostrophes are doubled and the non-ASCII letter comes out as "A", as
    // the test expects.
    EXPECT_EQ(table.strWithEscapedCharacters(6, false, true), "it''s A");
    const auto path = std::filesystem::temp_directory_path() / "jv_res_test.rc";
    ASSERT_TRUE(table.SaveToRC(path));
    std::ifstream in(path, std::ios::binary);
    const std::string rc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(rc.find("5,\"a\\nb\\\"c\\\\\";"), std::string::npos);
    // rfind with position 0 finds a match only at the very start, so this checks that the file
    // begins with the STRINGTABLE header.
    EXPECT_EQ(rc.rfind("STRINGTABLE PRELOAD", 0), 0u);
    std::filesystem::remove(path);
}

// Damaged and hostile files are refused and leave the table as it was.
TEST(ResStringTable, RefusesDamagedFiles) {
    const auto good = ResFile({{3, u"kept"}});
    std::vector<std::vector<uint8_t>> bad;
    {
        auto cut = ResFile({{3, u"three"}});
        // The cut keeps two headers, three empty strings, string 3's length word and four bytes,
        // so only two of the five characters of "three" remain.
        cut.resize(32 + 32 + 3 * 2 + 2 + 4);  // "three" runs past the end
        bad.push_back(cut);
    }
    {
        auto block0 = ResFile({{3, u"three"}});
        // Offset 14 in the second header is the low byte of the resource name, which is the block
        // number.
        block0[32 + 14] = 0;  // block number 0
        block0[32 + 15] = 0;
        bad.push_back(block0);
    }
    {
        auto huge = ResFile({{3, u"three"}});
        // Block 0x7FFF would start at string (0x7FFF - 1) * 16, which is 524256.
        huge[32 + 14] = 0xFF;  // block 0x7FFF: numbers past 65535
        huge[32 + 15] = 0x7F;
        bad.push_back(huge);
    }
    {
        auto negative = ResFile({{3, u"three"}});
        // After both headers, strings 0 to 2 take one length word each, so string 3's length word
        // sits at byte 6 of the block data.
        negative[64 + 6] = 0x00;  // string 3's length word becomes 0x8000
        negative[64 + 7] = 0x80;
        bad.push_back(negative);
    }
    {
        std::vector<uint8_t> header(32 + 10, 0);
        // The second header claims one byte of data, but only ten bytes of header follow.
        header[32] = 1;  // a header cut short
        bad.push_back(header);
    }
    for (size_t i = 0; i < bad.size(); ++i) {
        TResStringTable table = Loaded(good);
        EXPECT_FALSE(table.LoadResImage(bad[i].data(), bad[i].size())) << i;
        EXPECT_EQ(table.str(3), "kept") << i;
        // The good file's single block covers strings 0 to 15, and a refused load must leave that
        // unchanged.
        EXPECT_EQ(table.lastIdx(), 15) << i;
    }
    TResStringTable table;
    EXPECT_FALSE(table.LoadResFile("/nonexistent/jvstringsw.res"));
}

TEST(ResStringTable, RandomBytesNeverCrash) {
    // The fixed seed makes every round the same on each run.
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes(random() % 300);
        for (uint8_t& b : bytes) {
            // Most bytes are 0, 1 or 2, so sizes and numbers are often small enough for parsing to
            // get past the headers.
            b = static_cast<uint8_t>(random() % 4 == 0 ? random() : random() % 3);
        }
        TResStringTable table;
        if (table.LoadResImage(bytes.data(), bytes.size())) {
            // Looks up at most 100 strings, even when a random file claims a far higher last
            // index.
            for (int n = 0; n <= table.lastIdx() && n < 100; ++n) {
                table.str(n);
            }
        }
    }
    // Mutations of a good file.
    const auto good = ResFile({{3, u"three"}, {40, u"forty"}});
    for (int round = 0; round < 2000; ++round) {
        auto bytes = good;
        bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        // After one byte is changed, the image is also cut to a random length, which may be zero.
        bytes.resize(random() % (bytes.size() + 1));
        TResStringTable table;
        // Whether the load succeeds does not matter here; only that loading and look-ups do not
        // crash.
        table.LoadResImage(bytes.data(), bytes.size());
        table.str(3);
        table.str(40);
    }
}
