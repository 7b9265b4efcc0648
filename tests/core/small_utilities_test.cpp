// The small string, file-name and file utilities shared across the program.
#include "core/small_utilities.h"

#include <gtest/gtest.h>

#include <array>

#include "core/scratch_folder.h"

namespace {

// Exercises ValidSongName: matching ignores case and folders, and the name needs a non-empty stem.
// The extension must be exactly three characters and end the name. SG followed by U, 9 or X is
// accepted, as is MG followed by 1 or X; V, 0 and Y are rejected.
TEST(SmallUtilities, SongFileNames) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"SONG.SGU", true},  {"song.mg1", true},  {"A.MGX", true},      {"dir/x/LATE.SG9", true},
        {"A.SG", false},     {"SONG.SGV", false}, {".SGU", false},      {"SONG.TXT", false},
        {"SONG.MGY", false}, {"SONGSGU", false},  {"SONG.XGU", false},  {"", false},
        {"SONG.SG0", false}, {"SONG.SGX", true},  {"A.SGU.bak", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidSongName(c.name), c.valid) << c.name;
    }
}

// Trim also removes control bytes such as 0x01. StringPresent ignores case and is false when
// either text is empty. Pos counts from 1 and returns 0 when the text is absent. PadNumber pads on
// the left, counts the sign in the width and never cuts digits. Only 1 counts as true for
// NumToBool.
TEST(SmallUtilities, Texts) {
    EXPECT_EQ(Trim(" \t \t "), "");
    EXPECT_EQ(Trim("\r\n a b \x01"), "a b");
    EXPECT_TRUE(StringPresent("sg", "SONG.SGU"));
    EXPECT_FALSE(StringPresent("", "SONG.SGU"));
    EXPECT_FALSE(StringPresent("sg", ""));
    EXPECT_FALSE(StringPresent("mg", "SONG.SGU"));
    EXPECT_EQ(Pos("lo", "hello"), 4);
    EXPECT_EQ(Pos("x", "hello"), 0);
    EXPECT_EQ(PadNumber(7, 3, '0'), "007");
    EXPECT_EQ(PadNumber(12345, 3, '0'), "12345");
    EXPECT_EQ(PadNumber(-4, 4, ' '), "  -4");
    EXPECT_TRUE(NumToBool(1));
    EXPECT_FALSE(NumToBool(2));
    EXPECT_EQ(PUM(), 7);
    EXPECT_EQ(Delay(-3), 0);
    EXPECT_EQ(Delay(2), 3);
    EXPECT_EQ(ADjustHarmonyName(3, "Close"), "Close");
    const std::string s = "abc";
    EXPECT_STREQ(sss(s), "abc");
    EXPECT_EQ(sss(std::u16string_view(u"Caf\u00e9")), "Caf\xe9");
}

// A length of n clears n+1 bytes, one more than n, while a negative length clears none.
TEST(SmallUtilities, ZeroTheStringClearsLengthPlusOneBytes) {
    std::array<char, 6> buffer;
    buffer.fill('x');
    ZeroTheString(buffer.data(), 0);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string("\0xxxxx", 6));
    buffer.fill('x');
    ZeroTheString(buffer.data(), 3);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string("\0\0\0\0xx", 6));
    buffer.fill('x');
    ZeroTheString(buffer.data(), -1);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), "xxxxxx");
}

using SmallFileUtilities = ScratchFolder;

// An empty file, a missing file and an empty path all fail FileExistsNonZero. BootFileExists
// resolves bare names against the folder JAMVERA_HOME names, which here is the scratch folder the
// files are written to.
TEST_F(SmallFileUtilities, FileTests) {
    SetEnv("JAMVERA_HOME", dir.string());
    Write("empty.txt", "");
    Write("full.txt", "x");
    std::filesystem::create_directory(dir / "folder");
    EXPECT_FALSE(FileExistsNonZero(Path("empty.txt")));
    EXPECT_TRUE(FileExistsNonZero(Path("full.txt")));
    EXPECT_FALSE(FileExistsNonZero(Path("missing.txt")));
    EXPECT_FALSE(FileExistsNonZero(""));
    EXPECT_TRUE(BootFileExists("full.txt"));
    EXPECT_FALSE(BootFileExists("missing.txt"));
    EXPECT_FALSE(BootFileExists(""));
}

}  // namespace
