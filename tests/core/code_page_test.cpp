/*
 * Checks the code-page conversions against outside references. Encoding to single- and double-byte
 * pages is compared with Python's own codecs, run through a shell pipe, so that test needs python3
 * on the path. The other tests cover the 1252 byte table, fallbacks for characters a page lacks,
 * replacement characters for bytes that do not decode, UTF-8 decoding that substitutes U+FFFD
 * instead of failing, and lead-byte detection. Hex is shared by the oracle and the comparisons, so
 * both sides are compared as lowercase hex text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/code_page.h"

namespace {

// Writes each byte as two lowercase digits, high nibble first, so 0xE9 becomes "e9". This matches
// the form of Python's bytes.hex(). The cast to uint8_t keeps bytes above 0x7F from becoming
// negative indexes.
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        out.push_back(kDigits[static_cast<uint8_t>(c) >> 4]);
        out.push_back(kDigits[static_cast<uint8_t>(c) & 15]);
    }
    return out;
}

// The bytes Python's own codec gives for UTF-8 text: an oracle that shares
// no code with ours.
std::string PythonEncode(const std::string& utf8, const std::string& codec) {
    // The text goes to Python as hex, so arbitrary bytes never need shell quoting. Python prints
    // the encoded bytes as hex followed by a newline.
    const std::string command =
        "python3 -c \"import sys;print(bytes.fromhex(sys.argv[1])"
        ".decode('utf-8').encode(sys.argv[2]).hex())\" " +
        Hex(utf8) + " " + codec;
    FILE* pipe = popen(command.c_str(), "r");
    // When the pipe cannot be opened, this text can never equal a hex string, so the comparison
    // fails visibly instead of passing on empty output.
    if (!pipe)
        return "popen failed";
    char buffer[4096];
    std::string out;
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    // Strips the newline that print adds, and a carriage return if one is present, before the
    // output is compared.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

}  // namespace

// Each text must be fully representable in its page, because the second check decodes our bytes
// back and expects the original UTF-8 exactly.
TEST(CodePage, EncodesLikeAnIndependentCodec) {
    const struct {
        uint32_t page;
        const char* codec;
        const char* text;
    } cases[] = {
        {1252, "cp1252", "Caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\x9Cquoted\xE2\x80\x9D \xC3\x9F"},
        {932, "cp932", "\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89 abc \xE6\xBC\xA2\xE5\xAD\x97\\"},
        {936, "cp936", "\xE4\xB8\xAD\xE6\x96\x87 text"},
        {949, "cp949", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 ok"},
        {950, "cp950", "\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87"},
    };
    for (const auto& c : cases) {
        const std::string ours = EncodeCodePage(Utf8ToUtf16(c.text), c.page);
        EXPECT_EQ(Hex(ours), PythonEncode(c.text, c.codec)) << c.page;
        EXPECT_EQ(Utf16ToUtf8(DecodeCodePage(ours, c.page)), c.text) << c.page;
    }
}

// Byte 0 is left out, so the loop covers 1 to 255 and the byte b sits at index b - 1. The size
// assertion shows that every byte decodes to exactly one UTF-16 unit.
TEST(CodePage, Windows1252RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::u16string wide = DecodeCodePage(all, 1252);
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(wide[0x80 - 1], u'\u20AC');  // euro sign
    EXPECT_EQ(wide[0x81 - 1], u'\u0081');  // unassigned: the control of the same value
    EXPECT_EQ(EncodeCodePage(wide, 1252), all);
}

TEST(CodePage, CharactersThePageLacksBecomeBestFitOrQuestionMark) {
    // A character with a plain base letter falls back to that letter; anything else becomes '?'.
    EXPECT_EQ(EncodeCodePage(u"\u0100bc", 1252), "Abc");  // A with macron -> A
    EXPECT_EQ(EncodeCodePage(u"\u65E5", 1252), "?");      // a CJK character
    EXPECT_EQ(EncodeCodePage(u"x\xD800y", 1252), "x?y");  // a lone surrogate
    EXPECT_EQ(EncodeCodePage(u"\u00E9", 932), "e");       // no e-acute in 932: its base letter
}

TEST(CodePage, BytesThatDoNotDecodeBecomeReplacementCharacters) {
    // A lone lead byte of 932 at the end, and a lead byte before an ASCII
    // letter that cannot trail it.
    EXPECT_EQ(DecodeCodePage("a\x83", 932), u"a\uFFFD");
    // Only the lead byte is replaced; the space that could not trail it is decoded on its own,
    // giving U+FFFD, a space and then z.
    EXPECT_EQ(DecodeCodePage(std::string("\x81\x20z", 3), 932), u"\uFFFD z");
}

TEST(CodePage, Utf8DecodingNeverFails) {
    EXPECT_EQ(Utf8ToUtf16("\xE2\x82\xAC"), u"\u20AC");
    // The literal is split so that 'A' is not read as a further hex digit of the \xE2 escape. The
    // truncated sequence yields a single U+FFFD and the A survives.
    EXPECT_EQ(Utf8ToUtf16("\xE2"
                          "A"),
              u"\uFFFDA");
    // An overlong form gives one U+FFFD per byte, not one for the whole sequence.
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");            // overlong
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // a surrogate
    // A four-byte sequence decodes to a surrogate pair, and the next line shows that the pair
    // encodes back to the same four bytes.
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8E\xB5"), u"\U0001F3B5");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F3B5"), "\xF0\x9F\x8E\xB5");
    EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9"));
    EXPECT_FALSE(IsValidUtf8("caf\xE9"));
    EXPECT_TRUE(IsValidUtf8(""));
}

TEST(CodePage, LeadBytesOfTheDoubleBytePages) {
    EXPECT_TRUE(IsLeadByteOfCodePage(0x81, 932));
    EXPECT_TRUE(IsLeadByteOfCodePage(0xFC, 932));
    EXPECT_FALSE(IsLeadByteOfCodePage(0xA0, 932));  // half-width katakana are single bytes
    EXPECT_TRUE(IsLeadByteOfCodePage(0xA0, 936));
    EXPECT_FALSE(IsLeadByteOfCodePage(0xFF, 950));
    EXPECT_FALSE(IsLeadByteOfCodePage(0x81, 1252));
}
