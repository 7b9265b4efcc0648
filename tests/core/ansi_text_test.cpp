/*
 * Checks the 8-bit text helpers where they meet the UTF-16 toolkit: conversion both ways, padding
 * and trimming, double-byte scanning of paths, and small rectangle and pointer helpers. The
 * double-byte cases run inside braced blocks, each scoping a DoubleByteSetting, so one test can
 * compare lead-byte handling with double-byte interpretation on and off.
 */
#include <gtest/gtest.h>

#include "core/ansi_text.h"
#include "core/string_list8.h"
#include "double_byte_setting.h"

TEST(AnsiText, ConvertsAtTheToolkitEdge) {
    // Byte 0xE9 becomes U+00E9.
    EXPECT_EQ(strGUI("Caf\xE9"), u"Caf\u00E9");
    EXPECT_EQ(strGUI(std::string("ab\0cd", 5)), u"ab");  // a zero-terminated text ends there
    // The euro sign converts to the single byte 0x80.
    EXPECT_EQ(strANSI(u"\u20AC1"),
              "\x80"
              "1");
    // The trailing lone 0xE2 starts an unfinished sequence and becomes U+FFFD.
    EXPECT_EQ(UTF8toUTF16("\xE2\x82\xAC\xE2"), u"\u20AC\uFFFD");
    EXPECT_EQ(UTF8toUTF16(nullptr), u"");
    // Only the low byte of 0x141 is kept, and 0x41 is 'A'.
    EXPECT_EQ(STChr(0x141), 'A');

    TStringList8 list;
    // Append converts UTF-16 to 8-bit while Add stores the bytes given, so both entries hold the
    // same three bytes plus 'r'.
    list.Append(u"\u00FCber");
    list.Add(
        "\xFC"
        "ber");
    EXPECT_EQ(list[0],
              "\xFC"
              "ber");
    EXPECT_EQ(getUnicodeStringList(list),
              (std::vector<std::u16string>{u"\u00FCber", u"\u00FCber"}));
}

TEST(AnsiText, PaddingAndTrimming) {
    const struct {
        std::string got, want;
    } cases[] = {
        {PadCh("ab", '*', 4), "ab**"},
        {LeftPadCh("ab", '0', 4), "00ab"},
        {PadCh("abcd", '*', 4), "abcd"},
        {PadCh("", ' ', 0), ""},
        {PadCh(std::string(255, 'x'), '*', 256), std::string(255, 'x') + "*"},
        {LeftPadCh(std::string(300, 'x'), '0', 255), std::string(300, 'x')},
        {Pad("a", -3), "a"},
        {TrimLead("\t\x01  x y "), "x y "},
        {StUpcase("ab\xE9z1"), "AB\xE9Z1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(AnsiText, DoubleByteScansNeverTakeATrailByteForABackslash) {
    // 0x83 0x5C is one katakana character whose trail byte equals '\'.
    const std::string path = "C:\\A\\\x83\x5C";
    {
        // Code page 932 with 10 as the second argument turns double-byte interpretation on.
        DoubleByteSetting japanese(932, 10);
        EXPECT_TRUE(IsDBCS(0x83));
        // Positions count from 1 in the 7-byte path; the last character starts at the lead byte
        // 0x83 at position 6.
        EXPECT_EQ(JLastCharStr(path), 6);  // the lead byte, not the trail
        // The 0x5C at position 2 is a trail byte, so the first real backslash is at 4.
        EXPECT_EQ(JPos("\\",
                       "\x83\x5C"
                       "a\\"),
                  4);
        EXPECT_EQ(JPos("\x5C"
                       "a",
                       "\x83\x5C"
                       "a"),
                  0);  // would start on a trail byte
    }
    {
        DoubleByteSetting english(932, 0);  // lead bytes count only with a translated interface
        EXPECT_FALSE(IsDBCS(0x83));
        // Without double-byte interpretation the final 0x5C is a character of its own, at position
        // 7.
        EXPECT_EQ(JLastCharStr(path), 7);
    }
    EXPECT_EQ(JLastCharStr("C:\\A\\"), 5);
    // An empty string gives 1, as does an empty needle; a needle longer than the text gives 0.
    EXPECT_EQ(JLastCharStr(""), 1);
    EXPECT_EQ(JPos("", "abc"), 1);
    EXPECT_EQ(JPos("c", "abc"), 3);
    EXPECT_EQ(JPos("abcd", "abc"), 0);
}

TEST(AnsiText, RectangleEdgesAreInside) {
    const Rect16 r{10, 20, 30, 40};
    // All four corners count as inside.
    for (Point16 p : {Point16{10, 20}, Point16{30, 40}, Point16{10, 40}, Point16{30, 20}}) {
        EXPECT_TRUE(PtInRect16(p, r));
    }
    // One step past either edge is outside.
    EXPECT_FALSE(PtInRect16({9, 20}, r));
    EXPECT_FALSE(PtInRect16({10, 41}, r));
    EXPECT_EQ(r.botRight().h, 40);
    char bytes[4] = {1, 2, 3, 4};
    // Overlapping moves behave like memmove: {1, 2, 3, 4} becomes {1, 1, 2, 3}.
    hMove(bytes, bytes + 1, 3);  // overlapping
    EXPECT_EQ(bytes[3], 3);
    // A negative increment moves the pointer back, here two bytes to the array's start.
    EXPECT_EQ(LIncPtr(bytes + 2, -2), static_cast<void*>(bytes));
    appTextEncoding(5);
    EXPECT_EQ(appTextEncoding(), 0u);
}
