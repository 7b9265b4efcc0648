/*
 * Tests the field readers and writers for text split by one separator character. Field indexes are
 * 0-based, and an empty or missing field gives the caller's default. The Huge and ANSIHuge readers
 * return whole fields of any length, while ReadNthString and WriteNthString cut results to 255
 * characters. GetStringArray also reports missing fields through an error code and sets the shared
 * gStringWasBlank flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/delimited_fields.h"

namespace {

struct FieldCase {
    int n;
    std::string text;
    std::string expected;
};

TEST(DelimitedFields, HugeReadNthStringOfTabSeparatedLines) {
    const std::string line = "a\t\tc";
    // An index of -1 returns the whole text, and an empty field counts the same as a missing one.
    const FieldCase cases[] = {
        {0, line, "a"},     {1, line, "-"},      // empty field
        {2, line, "c"},     {3, line, "-"},      // beyond the last field
        {-1, line, line},   {0, "", "-"},        // empty text
        {0, "\tb", "-"},    {1, "\tb", "b"},     //
        {2, "x\ty\t", "-"}, {1, "x\ty\t", "y"},  // a trailing separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(HugeReadNthString(c.n, '\t', c.text, "-"), c.expected) << c.n << " " << c.text;
}

TEST(DelimitedFields, LongLinesAreNotCut) {
    const std::string word(1000, 'w');
    EXPECT_EQ(HugeReadNthString(0, '\t', word, "-"), word);
    EXPECT_EQ(HugeReadNthString(1, '\t', "a\t" + word + "\tb", "-"), word);
    EXPECT_EQ(ANSIHugeReadNthString(1, '\t', "a\t" + word, "-"), word);
    // The same 1000-character field comes back cut to 255 by the plain reader.
    EXPECT_EQ(ReadNthString(0, ';', word, "-"), std::string(255, 'w'));
}

TEST(DelimitedFields, SeparatorPositions) {
    // HugeNthPos1Based gives the 1-based position of the n-th separator. It gives 0 when there is
    // no such separator or when n is 0 or below.
    EXPECT_EQ(HugeNthPos1Based(1, ';', "a;b;c"), 2);
    EXPECT_EQ(HugeNthPos1Based(2, ';', "a;b;c"), 4);
    EXPECT_EQ(HugeNthPos1Based(3, ';', "a;b;c"), 0);
    EXPECT_EQ(HugeNthPos1Based(0, ';', "a;b;c"), 0);
    EXPECT_EQ(HugeNthPos1Based(-1, ';', "a;b;c"), 0);
    EXPECT_EQ(HugeNthPos1Based(1, ';', ""), 0);
}

TEST(DelimitedFields, ReadNthString) {
    const FieldCase cases[] = {
        {2, "a;b", "def"}, {1, "a;b", "b"}, {0, ";b", "def"}, {0, "a;b", "a"}, {0, "", "def"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadNthString(c.n, ';', c.text, "def"), c.expected) << c.n << " " << c.text;
}

TEST(DelimitedFields, WriteNthString) {
    const struct {
        int n;
        std::string value, text, expected;
    } cases[] = {
        {3, "x", "a;b", "a;b;;x"},  {0, "x", "abc", "x"},       {0, "x", "a;b", "x;b"},
        {1, "x", "a;b;c", "a;x;c"}, {2, "x", "a;b;c", "a;b;x"}, {1, "", "a;b;c", "a;;c"},
        {1, "x", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteNthString(c.n, ';', c.value, c.text), c.expected) << c.n << " " << c.text;
    // A 300-character value makes the result longer than 255, so it is cut to 255.
    EXPECT_EQ(WriteNthString(1, ';', std::string(300, 'v'), "a;b").size(), 255u);
}

}  // namespace

namespace {

struct ArrayCase {
    std::string text;
    int index;
    bool wholeString;
    bool quiet;
    std::string expected;
    int error;
};

}  // namespace

TEST(DelimitedFields, GetStringArrayFields) {
    // A field beyond the last one is "" with kNoSuchField when quiet, and the whole text with code
    // 0 when not. An empty field between delimiters also counts as missing, yet in "a,," field 1
    // comes back empty with code 0. Spaces and tabs around a field are trimmed. With 300 leading
    // characters the text is cut at 255 before the comma, so "tail" is lost.
    const ArrayCase cases[] = {
        {"a,b,c", 0, false, true, "a", 0},
        {"a,b,c", 1, false, true, "b", 0},
        {"a,b,c", 2, false, true, "c", 0},
        {"a,b,c", 3, false, true, "", kNoSuchField},   // beyond the last field, quiet
        {"a,b,c", 3, false, false, "a,b,c", 0},        // the same, not quiet: the whole text
        {"a,b,c,", 2, false, true, "c", 0},            // a final delimiter goes
        {"a,b,c,", 3, false, true, "", kNoSuchField},  // the empty field after it
        {"a,,c", 1, false, true, "", kNoSuchField},    // adjacent delimiters
        {" \t two words \t,x", 0, false, true, "two words", 0},
        {"a,b", 0, true, true, "a,b", kNoSuchField},  // the whole string
        {"a,,", 1, false, true, "", 0},               // a field that is only the delimiter
        {std::string(250, 'y') + ",tail", 1, false, true, "tail", 0},
        {std::string(300, 'y') + ",tail", 1, false, true, "", kNoSuchField},  // cut at 255
    };
    for (const ArrayCase& c : cases) {
        SCOPED_TRACE(c.text + " #" + std::to_string(c.index));
        // Starting from -1 shows that every call writes the error code.
        int error = -1;
        EXPECT_EQ(GetStringArray(c.text, c.index, ',', c.wholeString, error, c.quiet), c.expected);
        EXPECT_EQ(error, c.error);
    }
}

TEST(DelimitedFields, GetStringArrayTellsWhetherTheFieldWasBlank) {
    int error = 0;
    // A field with text clears the flag and a blank field sets it.
    gStringWasBlank = true;
    GetStringArray("a;b", 1, ';', false, error, true);
    EXPECT_FALSE(gStringWasBlank);
    GetStringArray("a;;", 1, ';', false, error, true);
    EXPECT_TRUE(gStringWasBlank);
    // A missing field leaves the flag as it was.
    gStringWasBlank = false;
    GetStringArray("a;;b", 1, ';', false, error, true);
    EXPECT_FALSE(gStringWasBlank);
    EXPECT_EQ(error, kNoSuchField);
}
