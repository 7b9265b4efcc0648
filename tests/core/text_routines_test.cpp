/*
 * Checks the general text routines: splitting at a separator, delimiter lists, file-dialog
 * filters, joining and bracket groups. It also covers file names, padded, binary and hex number
 * text, and case-blind comparison. The rest checks minimum, maximum and range helpers, rounding,
 * rectangle hits, byte-order flips, build facts and the nanosecond clock. Each test calls the
 * routines directly and compares results, so none depends on another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "core/records_gen.h"
#include "core/text_routines.h"

using V = std::vector<std::string>;

TEST(TextRoutines, Splitting) {
    std::string left = "old", right = "old";
    // A text with no separator fails and leaves both outputs as they were. A match divides at the
    // first separator only, so "a::b::c" gives "a" and "b::c", and "ab=" gives an empty right
    // side.
    EXPECT_FALSE(ParseSplitter("ab", left, right, "="));
    EXPECT_EQ(left, "old");
    EXPECT_FALSE(ParseSplitter("abc", left, right, "="));
    EXPECT_TRUE(ParseSplitter("key=value", left, right, "="));
    EXPECT_EQ(left + "|" + right, "key|value");
    EXPECT_TRUE(ParseSplitter("ab=", left, right, "="));
    EXPECT_EQ(left + "|" + right, "ab|");
    EXPECT_TRUE(ParseSplitter("a::b::c", left, right, "::"));
    EXPECT_EQ(left + "|" + right, "a|b::c");

    // stringListFromDelimeter drops empty pieces, trailing ones included. stringListDelimitText
    // keeps them but adds none after the final delimiter: "" gives one empty piece and ",," gives
    // two.
    EXPECT_EQ(stringListFromDelimeter("a b,c,", ','), (V{"a b", "c"}));
    EXPECT_EQ(stringListFromDelimeter("", ','), V{});
    EXPECT_EQ(stringListDelimitText("", ','), V{""});
    EXPECT_EQ(stringListDelimitText(",,", ','), (V{"", ""}));

    const char* filter = "WFI file|*.wfi|All songs|*.sgu";
    // The filter alternates description and pattern. false returns the patterns without '*' and
    // true returns the descriptions. The single-item form counts from 1, so 2 gives ".sgu" while 0
    // and 3 give "".
    EXPECT_EQ(extractFileExtsFromFileDialogFilter(filter, false), (V{".wfi", ".sgu"}));
    EXPECT_EQ(extractFileExtsFromFileDialogFilter(filter, true), (V{"WFI file", "All songs"}));
    EXPECT_EQ(extractFileExtFromFileDialogFilter(filter, false, 2), ".sgu");
    EXPECT_EQ(extractFileExtFromFileDialogFilter(filter, false, 3), "");
    EXPECT_EQ(extractFileExtFromFileDialogFilter(filter, false, 0), "");

    const V list{"a", "b", "c"};
    // Items from the first index through the second are joined with the separator. A first index
    // of -1 joins the whole list, a first index past the second gives "", and a second index
    // beyond the list is cut to its end.
    EXPECT_EQ(StringlistFullString(list, 0, 1, "+"), "a+b");
    EXPECT_EQ(StringlistFullString(list, -1, 1, ", "), "a, b, c");
    EXPECT_EQ(StringlistFullString(list, 2, 1, "+"), "");
    EXPECT_EQ(StringlistFullString({}, 0, 0, "+"), "");
    EXPECT_EQ(StringlistFullString(list, 1, 9, "+"), "b+c");
}

TEST(TextRoutines, Brackets) {
    int close = 0;
    // Positions count from 1: the '[' at 1 closes at 7, past the nested pair. Position 0, a
    // position on the closing bracket and an unclosed group all fail.
    EXPECT_TRUE(findClosingBracket("[a[b]c]d", 1, close, '[', ']'));
    EXPECT_EQ(close, 7);
    EXPECT_FALSE(findClosingBracket("[a[b]", 1, close, '[', ']'));
    EXPECT_FALSE(findClosingBracket("[]", 0, close, '[', ']'));
    EXPECT_FALSE(findClosingBracket("[]", 2, close, '[', ']'));
    // Groups are taken only while they follow one another from the start, so the space stops the
    // scan after "a". An unclosed group yields nothing, and an empty group is kept.
    EXPECT_EQ(getBracketGroups("[a][b[x]]", '[', ']'), (V{"a", "b[x]"}));
    EXPECT_EQ(getBracketGroups("[a] [b]", '[', ']'), (V{"a"}));
    EXPECT_EQ(getBracketGroups("[a", '[', ']'), V{});
    EXPECT_EQ(getBracketGroups("[", '[', ']'), V{});
    EXPECT_EQ(getBracketGroups("[][c]", '[', ']'), (V{"", "c"}));
}

TEST(TextRoutines, NamesAndNumbersAsText) {
    const struct {
        std::string got, want;
    } cases[] = {
        {GetURLFileName("a/b/file.zip"), "file.zip"},
        {GetURLFileName("file.zip"), "file.zip"},
        {GetURLFileName("dir/"), "dir/"},
        {GetURLFileName(""), ""},
        {inttostrLZ(7, 3), "007"},
        {inttostrLZ(-7, 3), "0-7"},
        {inttostrLZ(1234, 3), "1234"},
        {inttostrLZ(0, 0), "0"},
        {inttostrLZ(INT64_MIN, 25), "00000-9223372036854775808"},
        {IntToBinaryStringBE(5), std::string(29, '0') + "101"},
        {IntToBinaryStringBE(-1), std::string(32, '1')},
        {IntToBinaryStringBE(INT32_MIN), "1" + std::string(31, '0')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
    // The bytes print from last to first as upper-case hex, so a little-endian 64-bit value reads
    // as its number. A null pointer or a length of 0 gives "".
    const uint8_t bytes[] = {0x01, 0xAB};
    EXPECT_EQ(HexStringBE(bytes, 2), "AB01");
    EXPECT_EQ(HexStringBE(nullptr, 2), "");
    EXPECT_EQ(HexStringBE(bytes, 0), "");
    const uint64_t address = 0x00000000DEADBEEFull;
    EXPECT_EQ(HexStringBE(&address, 8), "00000000DEADBEEF");
    // Case is ignored only for ASCII letters, so the Latin-1 é and É differ. Texts of unequal
    // length never match.
    EXPECT_TRUE(sameString("AbC", "aBc", false));
    EXPECT_FALSE(sameString("AbC", "aBc", true));
    EXPECT_FALSE(sameString("\xE9", "\xC9", false));
    EXPECT_FALSE(sameString("ab", "abc", false));
}

TEST(TextRoutines, MinimaMaximaAndRanges) {
    EXPECT_EQ(imin(-3, 2), -3);
    EXPECT_EQ(imax(uint32_t{4000000000u}, uint32_t{1}), 4000000000u);
    EXPECT_EQ(lmin(INT64_MIN, 0), INT64_MIN);
    EXPECT_EQ(lmax(INT64_MAX, -1), INT64_MAX);
    EXPECT_EQ(unitPasTools::fmin(1.5f, 2.5f), 1.5f);
    EXPECT_EQ(unitPasTools::fmax(1.5f, 2.5f), 2.5f);
    EXPECT_TRUE(withinRange(5, 5, 10));
    EXPECT_FALSE(withinRange(11, 5, 10));

    // withinRangeAdjust clamps the value in place and returns whether it was already inside, ends
    // included.
    const struct {
        int16_t value, lo, hi, after;
        bool inside;
    } clamps[] = {{300, 0, 255, 255, false},
                  {-1, 0, 255, 0, false},
                  {7, 0, 255, 7, true},
                  {INT16_MIN, INT16_MIN, INT16_MAX, INT16_MIN, true}};
    for (const auto& c : clamps) {
        int16_t v = c.value;
        EXPECT_EQ(withinRangeAdjust(v, c.lo, c.hi), c.inside);
        EXPECT_EQ(v, c.after);
    }
    EXPECT_DOUBLE_EQ(RoundToDecimalPlaces(1.234, 2), 1.25);
    EXPECT_DOUBLE_EQ(RoundToDecimalPlaces(1.234, 1), 1.2);
    EXPECT_DOUBLE_EQ(RoundToDecimalPlaces(0.25, 1), 0.2);  // halves to even
    EXPECT_DOUBLE_EQ(RoundToDecimalPlaces(-1.234, 2), -1.25);
    EXPECT_TRUE(isEven(0));
    EXPECT_TRUE(isEven(-2));
    EXPECT_FALSE(isEven(INT64_MAX));

    const TRect r{10, 20, 30, 40};
    // Edges and corners count as inside: (30, 40) hits and (31, 40) misses.
    EXPECT_TRUE(PointRectCollision(r, 10, 20));
    EXPECT_TRUE(PointRectCollision(r, 30, 40));
    EXPECT_FALSE(PointRectCollision(r, 31, 40));
    EXPECT_TRUE(PointRectCollisionX(r, 30));
}

TEST(TextRoutines, ByteOrder) {
    // Each flip reverses the byte order, so flipping twice restores the value.
    EXPECT_EQ(flipeShort(0x1234), 0x3412);
    EXPECT_EQ(flipeInt(0x11223344u), 0x44332211u);
    EXPECT_EQ(flipeInt(flipeInt(0xCAFEBABEu)), 0xCAFEBABEu);
    // The AIFF sample-rate field of 44,100 Hz, big-endian 80-bit extended.
    const std::array<uint8_t, 10> aiff = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    // flipeExtended reverses the ten bytes. The comparison then relies on long double holding the
    // 80-bit extended format in its first ten bytes.
    const std::array<uint8_t, 10> little = flipeExtended(aiff);
    long double value = 0;
    std::memcpy(&value, little.data(), 10);
    EXPECT_EQ(value, 44100.0L);
}

TEST(TextRoutines, BuildFactsAndTheClock) {
    // The build under test is 64-bit. The clock reads must be positive and must not run backward
    // between two calls.
    EXPECT_EQ(applicationArchBits(), 64);
    EXPECT_TRUE(ihodebugInverse(true));
    EXPECT_GT(initBenchTimer(), 0.0);
    const int64_t a = getCurrentNanoSeconds();
    const int64_t b = getCurrentNanoSeconds();
    EXPECT_GT(a, 0);
    EXPECT_GE(b, a);
}
