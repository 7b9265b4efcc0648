/*
 * Checks the text helpers for trimming, padding, numbers, double-byte text, folder names,
 * length-prefixed buffers, lyric splitting and memory blocks. Trimming cases run on both char
 * buffers changed in place and std::string values. Tests that depend on the code page build a
 * DoubleByteSetting before the checks that rely on it. The last check shows that the lead-byte
 * test reports nothing once the second setting argument is 0. The memory checks pair each
 * allocation with its release and confirm that the released pointer is nulled.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/memory_blocks.h"
#include "core/text_helpers.h"
#include "double_byte_setting.h"

using V = std::vector<std::string>;

// xStripStartingSpaces drops leading spaces only, so a leading tab stays. xDelLstSpcs trims spaces
// and tabs at both ends, drops trailing zero bytes and cuts to the given length, so 300 x's become
// 255 and a length of 0 gives "". Replicate gives at most 255 characters and none for a negative
// count.
TEST(TextHelpers, Trimming) {
    const struct {
        std::string got, want;
    } cases[] = {
        {xStripStartingSpaces("   "), ""},
        {xStripStartingSpaces("\t a"), "\t a"},
        {xStripStartingSpaces("  a "), "a "},
        {xDelLstSpcs(" \tabc \t", 255), "abc"},
        {xDelLstSpcs("  abc", 2), " a"},  // only the first position may be skipped
        {xDelLstSpcs("", 10), ""},
        {xDelLstSpcs(std::string("ab\0\0", 4), 255), "ab"},
        {xDelLstSpcs(std::string(300, 'x'), 255), std::string(255, 'x')},
        {xDelLstSpcs("abc", 0), ""},
        {DONTDelLstSpcs("  x  ", 1), "  x  "},
        {Replicate(3, '-'), "---"},
        {Replicate(-2, '-'), ""},
        {Replicate(999, 'a'), std::string(255, 'a')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);

    // A lone blank is kept while "ab  " loses its trailing blanks. Dashes and blanks are stripped
    // only at the start, so "x--" is unchanged.
    char one[] = " ";
    PossiblyStripTrailingBlanks(one);
    EXPECT_STREQ(one, " ");
    char two[] = "ab  ";
    PossiblyStripTrailingBlanks(two);
    EXPECT_STREQ(two, "ab");
    char dashes[] = "--x";
    PossiblyStripLeadingDashes(dashes);
    EXPECT_STREQ(dashes, "x");
    std::string tail = "x--";
    PossiblyStripLeadingDashes(tail);
    EXPECT_EQ(tail, "x--");
    char blanks[] = "  y";
    PossiblyStripLeadingBlanks(blanks);
    EXPECT_STREQ(blanks, "y");
}

TEST(TextHelpers, ATrailingBlankThatEndsADoubleByteCharacterStays) {
    // Under code page 936 the scan pairs 0x81 with the blank after it, so the trailing blank
    // counts as part of a character and is not stripped.
    DoubleByteSetting chinese(936, 12);
    // 0x81 0x20 is not a valid pair, but the scan takes any byte after a
    // lead byte as its trail: the blank belongs to that character.
    std::string text = "a\x81 ";
    PossiblyStripTrailingBlanks(text);
    EXPECT_EQ(text, "a\x81 ");
}

// Perc(a, b) is b percent of a, rounded half to even: 5 * 50 / 100 = 2.5 gives 2 and 7 * 50 / 100
// = 3.5 gives 4. INT32_MAX at 100 percent comes back whole. AdjustRange clamps even when the
// bounds come high first, so (5, 10, 0) gives 10. WLWTrunc truncates toward zero.
TEST(TextHelpers, Numbers) {
    EXPECT_EQ(Perc(5, 50), 2);  // 2.5 halves to even
    EXPECT_EQ(Perc(7, 50), 4);  // 3.5
    EXPECT_EQ(Perc(-5, 50), -2);
    EXPECT_EQ(Perc(INT32_MAX, 100), INT32_MAX);
    EXPECT_EQ(AdjustRange(5, 10, 0), 10);
    EXPECT_EQ(AdjustRange(50, 0, 10), 10);
    EXPECT_EQ(AtLeast(-1, -2), -1);
    EXPECT_EQ(AtMost(-1, -2), -2);
    EXPECT_EQ(WLWTrunc(-2.7), -2);
    EXPECT_EQ(MaxReal(1.0, 2.0), 2.0);
    EXPECT_EQ(Qsdlib::NumberToString(-42), "-42");
    // NumberToString keeps at most ten characters: the 11-character "-9999999999" loses its last
    // digit.
    EXPECT_EQ(Qsdlib::NumberToString(-9999999999LL), "-999999999");  // cut at 10
    // Whole values print with no decimals and the rest with two. The double nearest 1.005 lies
    // just below it, so it prints "1.00". 1e12 is cut to ten characters, and NaN prints "NAN".
    const struct {
        double value;
        const char* text;
    } reals[] = {{3.0, "3"},           {2.5, "2.50"}, {-0.25, "-0.25"}, {1.005, "1.00"},
                 {1e12, "1000000000"}, {-7.0, "-7"},  {NAN, "NAN"}};
    for (const auto& r : reals)
        EXPECT_EQ(RealNumberToString(r.value), r.text) << r.value;
}

TEST(TextHelpers, JapaneseLeadBytes) {
    {
        // Under code page 1252 with a setting of 10 the program's own table decides: 0x81 and 0xFF
        // are lead bytes and 0xA0 is not, and JapaneseWindows stays false.
        DoubleByteSetting japaneseOnWestern(1252, 10);
        EXPECT_TRUE(VTIsDBCSLeadByte(0x81));
        EXPECT_FALSE(VTIsDBCSLeadByte(0xA0));
        EXPECT_TRUE(VTIsDBCSLeadByte(0xFF));
        EXPECT_FALSE(Qsdlib::JapaneseWindows());
        // Positions are 1-based and the scan starts from the first byte, each lead byte taking the
        // next byte as its trail. Position 2 is a lead, 3 its trail and 4 a lead again. Position 0
        // and positions past the end report false.
        const std::string text = "a\x81\x81\x81\x81";
        EXPECT_TRUE(NewStringIsDBCSLeadByte(0x81, 2, text));
        EXPECT_FALSE(NewStringIsDBCSLeadByte(0x81, 3, text));  // a trail byte
        EXPECT_TRUE(NewStringIsDBCSLeadByte(0x81, 4, text));
        EXPECT_FALSE(NewStringIsDBCSLeadByte(0x81, 0, text));
        EXPECT_FALSE(NewStringIsDBCSLeadByte(0x81, 9, text));
    }
    {
        DoubleByteSetting japanese(932, 10);
        EXPECT_TRUE(Qsdlib::JapaneseWindows());
        EXPECT_FALSE(VTIsDBCSLeadByte(0xFF));  // the system's own test
        EXPECT_TRUE(VTIsDBCSLeadByte(0xE0));
    }
    // With 0 as the second setting no byte counts as a lead byte.
    DoubleByteSetting english(1252, 0);
    EXPECT_FALSE(VTIsDBCSLeadByte(0x81));
}

TEST(TextHelpers, FolderNamesAndLengthPrefixedTexts) {
    // Returns the last folder of a path ending in either kind of separator, or the part after the
    // last separator otherwise. A name with no separator gives "".
    EXPECT_EQ(ExtractFolderName("Updates\\Drums\\"), "Drums");
    EXPECT_EQ(ExtractFolderName("/home/u/Music/"), "Music");
    EXPECT_EQ(ExtractFolderName("C:\\Users"), "Users");
    EXPECT_EQ(ExtractFolderName("plain"), "");
    EXPECT_EQ(ExtractFolderName(""), "");

    int length = -1;
    bool certain = false;
    const uint8_t pascal[] = {3, 'a', 'b', 'c', 0};
    // The first byte 3 matches the three letters and the zero after them, so the buffer reads as
    // length-prefixed with certainty.
    EXPECT_TRUE(isPascalString(pascal, 5, true, length, certain));
    EXPECT_EQ(length, 3);
    EXPECT_TRUE(certain);
    const uint8_t zero[] = {'h', 'i', 0, 0, 0};
    // A buffer that starts with text reports the length up to its first zero (2 here), or the
    // whole size (3) when it has no zero.
    EXPECT_FALSE(isPascalString(zero, 5, true, length, certain));
    EXPECT_EQ(length, 2);
    EXPECT_TRUE(certain);
    const uint8_t full[] = {'x', 'y', 'z'};
    EXPECT_FALSE(isPascalString(full, 3, true, length, certain));
    EXPECT_EQ(length, 3);
    // A size of 300 is refused and sets the length to 0.
    EXPECT_FALSE(isPascalString(pascal, 300, true, length, certain));
    EXPECT_EQ(length, 0);
    // With the third argument false the same buffer still reads as length-prefixed, but without
    // certainty.
    EXPECT_TRUE(isPascalString(pascal, 5, false, length, certain));
    EXPECT_FALSE(certain);
}

TEST(TextHelpers, LyricLinesDivideAtWordBoundaries) {
    const std::string line30 = "Here comes the sun, do do do.";  // 29 characters
    const std::string text = line30 + "x";                       // 30
    // The 30-character text is split at the delimiter nearest position 19, so the comma ends the
    // first piece. The remaining slots are empty, and joined the pieces give back the text.
    const V pieces = divideString(text, 78, 4, " .,-");
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], "Here comes the sun,");  // the delimiter nearest 19
    EXPECT_EQ(pieces[1], " do do do.x");
    EXPECT_EQ(pieces[2], "");
    EXPECT_EQ(pieces[3], "");
    EXPECT_EQ(pieces[0] + pieces[1], text);

    // A text too short to split goes whole into the last of the four pieces. Without delimiters a
    // 100-character text still gives four pieces, and asking for zero pieces gives none.
    EXPECT_EQ(divideString("abc", 78, 4, " .,-"), (V{"", "", "", "abc"}));
    EXPECT_EQ(divideString("", 78, 4, " "), (V{"", "", "", ""}));
    EXPECT_EQ(divideString(std::string(100, 'a'), 78, 4, "").size(), 4u);
    EXPECT_EQ(divideString("a", 10, 0, " "), V{});
}

TEST(TextHelpers, MemoryBlocks) {
    void* block = nullptr;
    // AllocGlobalMem zero-fills the block. Reallocating to size 0 fails and leaves the pointer as
    // it was.
    ASSERT_TRUE(AllocGlobalMem(block, 16));
    EXPECT_EQ(static_cast<uint8_t*>(block)[15], 0);
    ASSERT_TRUE(ReAllocGlobalMem(block, 64));
    void* before = block;
    EXPECT_FALSE(ReAllocGlobalMem(block, 0));
    EXPECT_EQ(block, before);
    // Freeing nulls the pointer, so the second call gets null and must simply return. A size-0
    // allocation fails.
    DeAllocGlobalMem(block);
    EXPECT_EQ(block, nullptr);
    DeAllocGlobalMem(block);
    EXPECT_FALSE(AllocGlobalMem(block, 0));
    // MemAlloc also zero-fills, and its block is released with std::free.
    void* zeroed = MemAlloc(8);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(zeroed)[7], 0);
    std::free(zeroed);
    EXPECT_GT(MemAvail(), 0u);
    EXPECT_FALSE(LowMemory());
}
