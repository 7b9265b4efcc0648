/*
 * Tests the number-to-text and text-to-number helpers and the clamp family. Several report through
 * globals: StrToIntSafe sets ErrorCode, while the Adjust functions and StrToByte set Adjusted to
 * say whether they had to clamp, so each check reads those globals right after its call.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/globals_gen.h"

TEST(NumberText, WritesNumbersPlainAndGrouped) {
    const struct {
        int32_t value;
        const char* plain;
        const char* grouped;
    } cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1000", "1,000"},
        {-1234567, "-1234567", "-1,234,567"},
        {1234567, "1234567", "1,234,567"},
        {-100, "-100", "-100"},
        {INT32_MIN, "-2147483648", "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LongIntToStr(c.value), c.plain);
        EXPECT_EQ(ByteToStr(c.value), c.plain);
        EXPECT_EQ(LongIntToStrWithCommas(c.value), c.grouped) << c.value;
    }
    EXPECT_EQ(WordToStr(65535), "65535");
    EXPECT_EQ(YesNo(true), "Y");
    EXPECT_EQ(YesNo(false), "N");
}

// ErrorCode is 0 on success and 1 for empty text; otherwise it points at a position: 3 for the x
// in "12x", 2 for the trailing space in "5 ", 10 for the digit that overflows. A leading space is
// accepted.
TEST(NumberText, ReadsIntegersAndTellsWhereTheyWentWrong) {
    const struct {
        const char* text;
        int32_t value;
        int32_t errorCode;
    } cases[] = {
        {"42", 42, 0},
        {"-42", -42, 0},
        {"+7", 7, 0},
        {"12x", 0, 3},
        {"", 0, 1},
        {"-", 0, 2},
        {" 5", 5, 0},
        {"5 ", 0, 2},
        {"2147483647", INT32_MAX, 0},
        {"-2147483648", INT32_MIN, 0},
        {"2147483648", 0, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToIntSafe(c.text), c.value) << c.text;
        EXPECT_EQ(ErrorCode, c.errorCode) << c.text;
    }
    // With a second argument, a failed read returns it instead of 0.
    EXPECT_EQ(StrToIntSafe("12x", 5), 5);
    EXPECT_EQ(StrToIntSafe("12", 5), 12);
}

TEST(NumberText, StrToByteClampsAndReportsTheClamp) {
    // Values outside 0 to 255 are clamped with Adjusted set; text that is no number gives 0 and a
    // nonzero ErrorCode.
    EXPECT_EQ(StrToByte("300"), 255);
    EXPECT_TRUE(Adjusted);
    EXPECT_EQ(StrToByte("-3"), 0);
    EXPECT_TRUE(Adjusted);
    EXPECT_EQ(StrToByte("200"), 200);
    EXPECT_FALSE(Adjusted);
    EXPECT_EQ(StrToByte("abc"), 0);
    EXPECT_NE(ErrorCode, 0);
}

TEST(NumberText, TheAdjustFamilyClampsAndSaysWhetherItHadTo) {
    const struct {
        int32_t value, low, high, result;
        bool adjusted;
    } cases[] = {
        {200, 0, 127, 127, true}, {100, 0, 127, 100, false}, {-5, 0, 127, 0, true},
        {0, 0, 127, 0, false},    {127, 0, 127, 127, false}, {5, 10, 1, 1, true},
        {-5, 10, 1, 1, true},
    };
    for (const auto& c : cases) {
        int32_t i = c.value;
        AdjustInteger(i, c.low, c.high);
        EXPECT_EQ(i, c.result);
        EXPECT_EQ(Adjusted, c.adjusted);
        int32_t l = c.value;
        AdjustLongInt(l, c.low, c.high);
        EXPECT_EQ(l, c.result);
        // The small form gets the value cast to int16_t; every value here fits.
        int16_t s = static_cast<int16_t>(c.value);
        AdjustSmallInt(s, c.low, c.high);
        EXPECT_EQ(s, c.result);
        EXPECT_EQ(Adjusted, c.adjusted);
    }
    uint8_t b = 200;
    AdjustByte(b, 0, 127);
    EXPECT_EQ(b, 127);
    EXPECT_TRUE(Adjusted);
    b = 100;
    AdjustByte(b, 0, 127);
    EXPECT_EQ(b, 100);
    EXPECT_FALSE(Adjusted);
    // 70000 % 65536 is 4464, below 5000, so it is raised to 5000.
    uint16_t w = 70000 % 65536;
    AdjustWord(w, 5000, 6000);
    EXPECT_EQ(w, 5000);
    EXPECT_TRUE(Adjusted);
}

TEST(NumberText, SilentAdjustByteTakesTheReplacementAndLeavesAdjustedAlone) {
    // Adjusted is set beforehand to show SilentAdjustByte leaves it alone; out of range it writes
    // the replacement, not the bound, and returns false.
    Adjusted = true;
    uint8_t b = 200;
    EXPECT_FALSE(SilentAdjustByte(b, 0, 127, 127));
    EXPECT_EQ(b, 127);
    b = 200;
    EXPECT_FALSE(SilentAdjustByte(b, 0, 127, 0));
    EXPECT_EQ(b, 0);
    b = 50;
    EXPECT_TRUE(SilentAdjustByte(b, 0, 127, 0));
    EXPECT_EQ(b, 50);
    EXPECT_TRUE(Adjusted);
}

TEST(NumberText, SmallConversions) {
    EXPECT_TRUE(ByteInRange(5, 5, 9));
    EXPECT_FALSE(ByteInRange(10, 5, 9));
    // NonZero returns the first value unless it is zero, then the second.
    EXPECT_EQ(NonZero(3, 9), 3);
    EXPECT_EQ(NonZero(0, 9), 9);
    EXPECT_TRUE(OppositeOf(false));
    const struct {
        uint8_t stored, value;
    } songValues[] = {{0, 0}, {5, 0}, {10, 1}, {137, 128}, {200, 128}};
    for (const auto& c : songValues)
        EXPECT_EQ(NewSongEquivalentOf(c.stored), c.value) << int(c.stored);
}
