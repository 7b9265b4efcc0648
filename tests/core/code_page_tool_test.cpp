/*
 * Exercises TMEStringTool, which is set to one code page through Tool(). It counts, cuts and
 * searches text by characters rather than bytes, and it splits text into lines and lists. It also
 * cleans file names, fits text to a pixel width through a caller-supplied measure, word-wraps text
 * and maps a click to a caret position. Character positions are 1-based, and byte positions
 * returned to callers are 1-based too, with 0 meaning not found or out of range. After a wrap,
 * results are read back from public arrays on the tool.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/code_page_tool.h"

namespace {

// Ten characters in code page 932; the fourth has a trail byte equal to '\'.
const std::string kText = "abc\x83\x5C\x83\x4E \x83\x50 \x83\x44\x83\x5B";

TMEStringTool Tool(uint32_t codePage) {
    TMEStringTool tool;
    tool.setCodePage(codePage);
    return tool;
}

// Ten pixels per character.
int TenPerChar(std::u16string_view text) {
    return static_cast<int>(text.size()) * 10;
}

}  // namespace

TEST(CodePageTool, CountsAndCutsDoubleByteText) {
    const TMEStringTool t = Tool(932);
    // byteLenOfChars adds whole characters, so the first 6 characters take 3 + 2 + 2 + 1 = 8
    // bytes. Asking for 11 of the 10 characters gives 0, not the full length.
    EXPECT_EQ(t.charLenOfStr(kText), 10);
    EXPECT_EQ(t.byteLenOfChar(kText, 1), 1);
    EXPECT_EQ(t.byteLenOfChar(kText, 4), 2);
    EXPECT_EQ(t.byteLenOfChar(kText, 5), 2);
    EXPECT_EQ(t.byteLenOfChar(kText, 6), 1);
    EXPECT_EQ(t.byteLenOfChars(kText, 6), 8);
    EXPECT_EQ(t.byteLenOfChars(kText, 8), 11);
    EXPECT_EQ(t.byteLenOfChars(kText, 11), 0);
    // Each pair is {character, 1-based byte position}. For example, the fifth character starts at
    // 0-based byte 5, which is reported as 6. Character 0 and any character past the tenth give 0.
    const int positions[][2] = {{0, 0},  {1, 1},   {3, 3},  {5, 6},
                                {9, 12}, {10, 14}, {11, 0}, {12, 0}};
    for (const auto& p : positions)
        EXPECT_EQ(t.bytePosOfChar(kText, p[0]), p[1]) << p[0];
    // midStr takes a 1-based start and a count of characters, here characters 3 through 7.
    EXPECT_EQ(t.midStr(kText, 3, 5), "c\x83\x5C\x83\x4E \x83\x50");
    EXPECT_EQ(t.leftStr(kText, 3), "abc");
    EXPECT_EQ(t.leftStr(kText, 4), "abc\x83\x5C");
    EXPECT_EQ(t.leftStr(kText, 5), "abc\x83\x5C\x83\x4E");
    EXPECT_EQ(t.rightStr(kText, 3), " \x83\x44\x83\x5B");
    EXPECT_EQ(t.rightStr(kText, 10), kText);
    EXPECT_EQ(t.rightStr(kText, 0), "");
    EXPECT_EQ(t.rightStr(kText, 11), "");
    // A range that overruns the text yields nothing rather than being shortened.
    EXPECT_EQ(t.midStr(kText, 9, 3), "");  // runs past the end
    EXPECT_EQ(t.charLenOfStr(""), 0);
    EXPECT_EQ(t.byteLenOfChar("", 1), 0);
    EXPECT_EQ(t.byteLenOfChars("", 1), 0);
    EXPECT_EQ(t.bytePosOfChar("", 1), 0);
}

TEST(CodePageTool, SearchesOnlyAtCharacterStarts) {
    const TMEStringTool t = Tool(932);
    // charPosOfStr reports 4, the match's character number, while bytePosOfStr reports 4 as the
    // match's 1-based byte.
    EXPECT_EQ(t.charPosOfStr("\x83\x5C\x83\x4E", kText), 4);
    EXPECT_EQ(t.bytePosOfStr("\x83\x5C\x83\x4E", kText), 4);
    EXPECT_EQ(t.charPosOfStr("\x83\x4E \x83\x50", kText, 2), 5);
    EXPECT_EQ(t.bytePosOfStr("\x83\x4E \x83\x50", kText, 2), 6);
    // The backslash byte occurs in kText only as the second byte of the fourth character, and
    // matches are tried only at character starts.
    EXPECT_EQ(t.bytePosOfStr("\\", kText), 0);  // the trail byte 0x5C is never a match
    std::string left = "old", right = "old";
    // With no '=' anywhere, the call fails and leaves both outputs untouched.
    EXPECT_FALSE(t.ParseSplitter("ab", left, right, "="));
    EXPECT_EQ(left, "old");
    // Here the separator byte occurs only inside a double-byte character; the call still fails,
    // but it has emptied left.
    EXPECT_FALSE(t.ParseSplitter(kText, left, right, "\\"));
    EXPECT_EQ(left, "");
    EXPECT_TRUE(t.ParseSplitter("key=value", left, right, "="));
    EXPECT_EQ(left + "|" + right, "key|value");
}

TEST(CodePageTool, Utf8Lengths) {
    // Page 65001 makes the tool step through UTF-8 sequences.
    const TMEStringTool t = Tool(65001);
    EXPECT_EQ(t.byteLenOfCharAt("\xE2\x82\xAC", 0), 3);
    EXPECT_EQ(t.charLenOfStr("\xE2"
                             "A"),
              2);  // a broken sequence steps byte by byte
    EXPECT_EQ(t.charLenOfStr("\xF0\x9F\x8E\xB5x"), 2);
    // A lead byte that no UTF-8 sequence starts with counts as a one-byte character.
    EXPECT_EQ(t.byteLenOfCharAt("\xF8\x80", 0), 1);
}

TEST(CodePageTool, SplittingAndLines) {
    const TMEStringTool t = Tool(932);
    auto entries = [](const TStringList8& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.GetCount(); ++i)
            v.push_back(l[i]);
        return v;
    };
    using V = std::vector<std::string>;
    // A trailing break adds an empty last entry, and a lone CR or a lone LF each end a line. Empty
    // text gives no entries at all.
    EXPECT_EQ(entries(*t.stringlistFromLineBreaks("a\r\n")), (V{"a", ""}));
    EXPECT_EQ(entries(*t.stringlistFromLineBreaks("a\rb\nc")), (V{"a", "b", "c"}));
    EXPECT_EQ(entries(*t.stringlistFromLineBreaks("")), V{});
    // Adjacent delimiters give an empty entry, and so does a final delimiter.
    EXPECT_EQ(entries(*t.stringlistFromDelimiter("a\\\\b\\", '\\')), (V{"a", "", "b", ""}));
    // No split happens here, because the delimiter byte is the trail byte of a double-byte
    // character.
    EXPECT_EQ(entries(*t.stringlistFromDelimiter("\x83\x5C"
                                                 "x",
                                                 '\\')),
              (V{"\x83\x5C"
                 "x"}));

    std::optional<std::string_view> rest;
    // The returned line keeps its separator, and the rest skips the space after it.
    EXPECT_EQ(t.getLine("First. Second", rest, '.', 0), "First.");
    ASSERT_TRUE(rest);
    EXPECT_EQ(*rest, "Second");
    // With 3 as the last argument the whole text comes back and rest is left empty.
    EXPECT_EQ(t.getLine("First. Second", rest, '.', 3), "First. Second");
    EXPECT_FALSE(rest);
    EXPECT_EQ(t.getLine("one\r\ntwo", rest, '\0', 0), "one");
    EXPECT_EQ(*rest, "two");
    // A text that ends in a break still yields an empty rest, which is different from having no
    // rest at all.
    EXPECT_EQ(t.getLine("end\r\n", rest, '\0', 0), "end");
    ASSERT_TRUE(rest);
    EXPECT_EQ(*rest, "");
    EXPECT_EQ(t.getLine("last"), "last");

    // A run of breaks becomes a single replacement character and a trailing break is dropped. A
    // '\0' replacement removes the breaks outright.
    EXPECT_EQ(t.removeLineBreaks("a\r\n\r\nb\r\n", ' '), "a b");
    EXPECT_EQ(t.removeLineBreaks("a\r\nb", '\0'), "ab");
    // Only trailing whitespace is trimmed.
    EXPECT_EQ(t.trimWhiteSpace("  ab  "), "  ab");
}

TEST(CodePageTool, FileNames) {
    const TMEStringTool t = Tool(1252);
    // With the last argument false, every separator is replaced as well. With true, '/' and '\'
    // stay, but the drive colon is still replaced.
    EXPECT_EQ(t.properFileName("a:b/c", '_', false), "a_b_c");
    EXPECT_EQ(t.properFileName("C:\\x?y", '_', true), "C_\\x_y");
    EXPECT_EQ(t.properFileName("/home/u/a?b|c", '_', true), "/home/u/a_b_c");
    const std::string path = "C:\\Songs\\My Tune.txt";
    // The path is 20 characters. For 12, "... " plus the last 8 characters fit. For 16, the drive
    // "C:" and "..." can be kept before the 11-character name. For 11, the name alone fits
    // exactly. A width of 20 or more returns the path unchanged, and so does a width too small for
    // any shortened form, such as 3.
    EXPECT_EQ(t.significantPartOfFileName(path, 12), "... Tune.txt");
    EXPECT_EQ(t.significantPartOfFileName(path, 16), "C:...My Tune.txt");
    EXPECT_EQ(t.significantPartOfFileName(path, 11), "My Tune.txt");
    EXPECT_EQ(t.significantPartOfFileName(path, 20), path);
    EXPECT_EQ(t.significantPartOfFileName(path, 3), path);
    // Each space gets a backslash, and a space that already has one is not escaped again.
    EXPECT_EQ(t.commandLineSafeFilePath("a b\\ c"), "a\\ b\\ c");
    EXPECT_EQ(t.ensureWidthUTF8("abc", 5, false, '.'), "abc..");
    // With the flag true the CJK character counts as two columns, so at width 2 the "a" is cut
    // off. At width 1 nothing fits and only the fill character is returned. A half-width character
    // counts as one column.
    EXPECT_EQ(t.ensureWidthUTF8("\xE6\xBC\xA2"
                                "a",
                                2, true, '.'),
              "\xE6\xBC\xA2");
    EXPECT_EQ(t.ensureWidthUTF8("\xE6\xBC\xA2", 1, true, '.'), ".");  // too wide: fill only
    EXPECT_EQ(t.ensureWidthUTF8("\xEF\xBD\xB1", 1, true, '.'), "\xEF\xBD\xB1");  // half-width
}

TEST(CodePageTool, FittingAndWrapping) {
    TMEStringTool t = Tool(1252);
    // The measure gives 10 px per character, so 30 px holds 3 bytes. Trailing spaces are counted
    // as fitting even beyond the width.
    EXPECT_EQ(t.fitStringBytes(TenPerChar, "abcdef", 30), 3);
    EXPECT_EQ(t.fitStringBytes(TenPerChar, "ab   ", 20), 5);  // spaces always fit
    // Fitting stops after the line break, which counts toward the 4 bytes; FITSTRING_LINE_BROKEN
    // then holds 2.
    EXPECT_EQ(t.fitStringBytes(TenPerChar, "ab\r\ncd", 100), 4);
    EXPECT_EQ(t.FITSTRING_LINE_BROKEN, 2);
    // The break is taken after the hyphen, 3 bytes in, even though 5 characters would fit in 50
    // px.
    EXPECT_EQ(t.fitStringBreaksBytes(TenPerChar, "ab-cdef", 50), 3);
    // The chosen width is the one nearest the target: 34 px goes to 30 (3 chars), and 36 px goes
    // to 40 (4 chars).
    EXPECT_EQ(t.closestFitStringBytes(TenPerChar, "abcdef", 34), 3);
    EXPECT_EQ(t.closestFitStringBytes(TenPerChar, "abcdef", 36), 4);
    EXPECT_EQ(t.closestFitStringBytes(TenPerChar, "abcdef", 35), 4);  // a tie takes the wider

    int lines = 0;
    // Index 0 of LINES_LENGTHS_BYTES holds the line count and the later entries hold each line's
    // length: "one " is 4 bytes and "two" is 3.
    EXPECT_EQ(t.wordWrapString(TenPerChar, "one two", 40, lines), "one \r\ntwo");
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(t.LINES_LENGTHS_BYTES[0], 2);
    EXPECT_EQ(t.LINES_LENGTHS_BYTES[1], 4);
    EXPECT_EQ(t.LINES_LENGTHS_BYTES[2], 3);
    EXPECT_EQ(t.LINES_LENGTHS_BYTES_EXCLUDE[0], 0);
    EXPECT_EQ(t.wordWrapString(TenPerChar, "", 40, lines), "");
    EXPECT_EQ(lines, 1);
    // A lone LF comes out as CRLF. The 1 in LINES_LENGTHS_BYTES_EXCLUDE[1] counts the one break
    // byte of the first line.
    EXPECT_EQ(t.wordWrapString(TenPerChar, "ab\ncd", 100, lines), "ab\r\ncd");
    EXPECT_EQ(t.LINES_LENGTHS_BYTES_EXCLUDE[1], 1);
    // A character wider than the width ends the wrap there.
    EXPECT_EQ(t.wordWrapString(TenPerChar, "abc", 5, lines), "");
    EXPECT_EQ(lines, 1);
    // A very long text stops at 999 lines instead of overrunning the arrays.
    t.wordWrapStringLineLengths(TenPerChar, std::string(3000, 'x'), 10);
    EXPECT_EQ(t.LINES_LENGTHS_BYTES[0], 999);

    int breakBytes = -1;
    EXPECT_EQ(t.fitCharsBytes("abcdef", 3, breakBytes), 3);
    // The character-count break falls after the space, so 3 bytes fit in 4 characters.
    EXPECT_EQ(t.fitCharsBreaksBytes("ab cd", 4, breakBytes), 3);
    // With the flag true, lines break after words and keep the trailing space; with false, lines
    // are cut at exactly 4 characters.
    EXPECT_EQ(t.wordWrapStringChars("ab cd ef", 4, true), "ab \r\ncd \r\nef");
    EXPECT_EQ(t.wordWrapStringChars("abcdef", 4, false), "abcd\r\nef");
}

TEST(CodePageTool, CaretFromAClick) {
    TMEStringTool t = Tool(1252);
    const std::vector<std::string> lines = {"abc", "defgh"};
    // The click at 24, 14 lands two characters into the second line. That line starts at offset 4,
    // which is the 3 characters of "abc" plus one more for the line end.
    EXPECT_EQ(t.memoGetSelStart(lines, 12, TenPerChar, 24, 14), 4 + 2);
    // A point far beyond the text lands at the end of the last line, 4 + 5 = 9.
    EXPECT_EQ(t.memoGetSelStart(lines, 12, TenPerChar, 500, 1000), 4 + 5);
    EXPECT_EQ(t.memoGetSelStart(lines, 12, TenPerChar, 0, 0), 0);
}

TEST(CodePageTool, LongLivedInstances) {
    EXPECT_EQ(StringToolUTF8().codePage, 65001u);
    EXPECT_EQ(StringToolUTF8().charLenOfStr("\xC3\xA9t\xC3\xA9"), 3);
    // StringTool() returns one shared instance on every call.
    EXPECT_EQ(&StringTool(), &StringTool());
}
