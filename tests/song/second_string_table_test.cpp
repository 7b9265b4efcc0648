/*
 * Checks text lookup from string-table files in a per-process temporary folder that
 * JAMVERA_DATA_DIR points to, and from the shipped texts once the variable is unset. ResWith
 * builds a one-block table file, and the fixture resets both string caches before and after each
 * test, and tests reset them again whenever they change files mid-way. The tests cover srx on
 * jvstringsx.res and, for negative numbers, on mystring.res, the asterix marker files, <n>
 * substitution from jvstringsw.res, song-title keyword translation and a damaged file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/string_lookup.h"
#include "song/second_string_table.h"

namespace {

namespace fs = std::filesystem;

void Put16(std::string& out, uint16_t v) {
    // Little-endian: low byte first.
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// A one-block string-table file holding `text` at `number` (ASCII).
std::string ResWith(int number, const std::string& text) {
    std::string out(32, '\0');
    out[4] = 32;
    std::string data;
    // Covers the whole 16-string block holding `number`: for 10052 that is 10048..10063, with the
    // text in the fifth place and every other entry an empty string of length 0.
    for (int n = (number / 16) * 16; n < (number / 16 + 1) * 16; ++n) {
        const std::string t = n == number ? text : "";
        Put16(data, static_cast<uint16_t>(t.size()));
        for (char c : t) {
            // Each character is stored as a 16-bit unit.
            Put16(data, static_cast<uint8_t>(c));
        }
    }
    std::string header;
    Put16(header, static_cast<uint16_t>(data.size()));
    Put16(header, 0);
    Put16(header, 32);
    Put16(header, 0);
    Put16(header, 0xFFFF);
    Put16(header, 6);
    Put16(header, 0xFFFF);
    // Block id is number / 16 + 1, so 629 for 10052; the damaged-file test zeroes it.
    Put16(header, static_cast<uint16_t>(number / 16 + 1));
    header.resize(32, '\0');
    // The file is the 32-byte leading entry, then this 32-byte header, then the block.
    return out + header + data;
}

class SecondStringTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart.
        dir_ = fs::temp_directory_path() / ("jv_srx_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        setenv("JAMVERA_DATA_DIR", dir_.c_str(), 1);
        ResetResourceStrings();
        ResetProgramStrings();
    }
    void TearDown() override {
        unsetenv("JAMVERA_DATA_DIR");
        ResetResourceStrings();
        ResetProgramStrings();
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

}  // namespace

TEST_F(SecondStringTable, LooksTextsUpInEitherTable) {
    Write("jvstringsx.res", ResWith(10052, "Transpose the audio tracks of this song too?"));
    Write("mystring.res", ResWith(312, "Bass"));  // the program's own table
    EXPECT_EQ(srx(10052), "Transpose the audio tracks of this song too?");
    // A negative number reads mystring.res.
    EXPECT_EQ(srx(-312), "Bass");
    // In the same block but left empty, so it yields "".
    EXPECT_EQ(srx(10051), "");
    EXPECT_EQ(srxEnglish(10052), srx(10052));
}

TEST_F(SecondStringTable, MarkerFilesShowNumbers) {
    Write("jvstringsx.res", ResWith(10052, "Question"));
    Write("asterix.yes", "");
    EXPECT_EQ(srx(10052), "10052*Question");
    // Reset before the markers change, as the test expects the new marker to take effect;
    // asterix.blank then shows an empty text as "!" and its number.
    ResetResourceStrings();
    fs::remove(dir_ / "asterix.yes");
    Write("asterix.blank", "");
    EXPECT_EQ(srx(10051), "!10051");
}

TEST_F(SecondStringTable, NumbersAndKeywords) {
    Write("jvstringsx.res", ResWith(10130, "night"));
    Write("jvstringsw.res", ResWith(20, "Bar <n> of the song"));
    EXPECT_EQ(srxWithNumber(20, 7, "<n>"), "Bar 7 of the song");
    std::string keyword = "NIGHT";
    EXPECT_TRUE(translateSongTitleKeyword(keyword));
    EXPECT_EQ(keyword, "night");
    keyword = "\\night";
    EXPECT_FALSE(translateSongTitleKeyword(keyword));
    // Words with no table entry, such as "dawn", are kept; the expected result has two spaces
    // after the comma.
    EXPECT_EQ(translateSongTitleKeywords("Night, dawn"), "night,  dawn");
    EXPECT_EQ(translateSongTitleKeywords(""), "");
}

TEST_F(SecondStringTable, AHostileFileIsRefusedWithoutACrash) {
    std::string bad = ResWith(10052, "text");
    bad[32 + 14] = 0;  // block 0
    bad[32 + 15] = 0;
    Write("jvstringsx.res", bad);
    Write("jvstringsw.res", std::string(100, '\x7F'));
    EXPECT_EQ(srx(10052), "");
}

TEST(ShippedStrings, TheProjectsOwnTextsAreThere) {
    unsetenv("JAMVERA_DATA_DIR");
    ResetResourceStrings();
    EXPECT_EQ(srx(41226), "Double-Time");
    EXPECT_EQ(srx(41227), "Half-Time");
    EXPECT_EQ(srx(13131), "Section loop is on");
    ResetResourceStrings();
}
