/*
 * Tests ReadLnMem, which finds a line by number, counted from 0, in a byte buffer of a given size,
 * accepts CRLF or LF endings, and copies the line into a string up to a maximum length. The two
 * offset arguments cache the last line found and its byte position: a later line continues from
 * them, an earlier one restarts from the start. Text hands a string's bytes over as uint8_t with
 * an int32_t size.
 */
#include "core/memory_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Text {
    explicit Text(std::string s) : bytes(std::move(s)) {}
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes.data()); }
    int32_t size() const { return static_cast<int32_t>(bytes.size()); }
    std::string bytes;
};

}  // namespace

TEST(ReadLnMem, FindsLinesOfWindowsAndUnixText) {
    // A line number past the last line returns false, and a last line without an ending still
    // counts.
    const struct {
        const char* text;
        int32_t line;
        bool found;
        const char* expected;
    } cases[] = {
        {"zero\r\none\r\ntwo\r\n", 0, true, "zero"},
        {"zero\r\none\r\ntwo\r\n", 2, true, "two"},
        {"zero\r\none\r\ntwo\r\n", 3, false, ""},
        {"zero\none\ntwo", 1, true, "one"},
        {"zero\none\ntwo", 2, true, "two"},
        // An empty line counts as a line.
        {"\nsecond\n", 1, true, "second"},
        {"a\r\n\r\nc\r\n", 2, true, "c"},
    };
    for (const auto& c : cases) {
        const Text text(c.text);
        // The line starts as "stale" so each case proves it is overwritten, to empty when nothing
        // is found.
        std::string line = "stale";
        int32_t lineOffset = 0, byteOffset = 0;
        EXPECT_EQ(ReadLnMem(text.data(), c.line, line, 255, text.size(), lineOffset, byteOffset),
                  c.found)
            << c.text << " line " << c.line;
        EXPECT_EQ(line, c.expected) << c.text << " line " << c.line;
    }
}

TEST(ReadLnMem, LineFeedAfterALeadByteDoesNotEndALine) {
    // 0x82 0x0A is one two-byte character, not the end of the line.
    const Text text(std::string("ab\x82\ncd\r\nnext\r\n"));
    std::string line;
    int32_t lineOffset = 0, byteOffset = 0;
    ASSERT_TRUE(ReadLnMem(text.data(), 1, line, 255, text.size(), lineOffset, byteOffset));
    EXPECT_EQ(line, "next");
}

TEST(ReadLnMem, ContinuesFromTheCacheAndRestartsForAnEarlierLine) {
    const Text text("l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\n");
    std::string line;
    int32_t lineOffset = 0, byteOffset = 0;
    ASSERT_TRUE(ReadLnMem(text.data(), 3, line, 255, text.size(), lineOffset, byteOffset));
    EXPECT_EQ(line, "l3");
    EXPECT_EQ(lineOffset, 3);
    EXPECT_EQ(byteOffset, 12);
    ASSERT_TRUE(ReadLnMem(text.data(), 5, line, 255, text.size(), lineOffset, byteOffset));
    EXPECT_EQ(line, "l5");
    EXPECT_EQ(byteOffset, 20);
    ASSERT_TRUE(ReadLnMem(text.data(), 1, line, 255, text.size(), lineOffset, byteOffset));
    EXPECT_EQ(line, "l1");
    EXPECT_EQ(lineOffset, 1);
    EXPECT_EQ(byteOffset, 4);
}

TEST(ReadLnMem, CutsLongLinesAndToTheMaximumLength) {
    const Text text(std::string(300, 'x') + "\r\n");
    std::string line;
    int32_t lineOffset = 0, byteOffset = 0;
    // With a maximum of 255 a 300-character line comes back as 250 characters; with 10 it is cut
    // to 10. The offsets are reset between calls so the second read starts fresh.
    ASSERT_TRUE(ReadLnMem(text.data(), 0, line, 255, text.size(), lineOffset, byteOffset));
    EXPECT_EQ(line.size(), 250u);
    lineOffset = byteOffset = 0;
    ASSERT_TRUE(ReadLnMem(text.data(), 0, line, 10, text.size(), lineOffset, byteOffset));
    EXPECT_EQ(line, std::string(10, 'x'));
}

TEST(ReadLnMem, NeverReadsPastTheGivenSize) {
    // The size given stops the walk inside a longer buffer.
    const Text text("one\r\ntwo\r\nthree");
    std::string line;
    int32_t lineOffset = 0, byteOffset = 0;
    EXPECT_FALSE(ReadLnMem(text.data(), 2, line, 255, 8, lineOffset, byteOffset));
    ASSERT_TRUE(ReadLnMem(text.data(), 1, line, 255, 7, lineOffset, byteOffset));
    EXPECT_EQ(line, "tw");
    EXPECT_FALSE(ReadLnMem(nullptr, 0, line, 255, 7, lineOffset, byteOffset));
}
