// Conversion of 8-bit text between the Windows code pages the program's
// records and files use and Unicode. The records keep their text in the
// system's ANSI code page (Windows-1252 unless an Asian interface picked a
// double-byte one); the UI and the file system take UTF-16 or UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint32_t kCodePageUtf8 = 65001;

// The system's ANSI code page: the start-up's `CodePage`, 1252 while unset.
uint32_t SystemAnsiCodePage();

// True for the double-byte code pages 932, 936, 949 and 950.
bool IsDoubleByteCodePage(uint32_t codePage);
// The lead-byte test of a double-byte code page; false for any other page.
bool IsLeadByteOfCodePage(uint8_t byte, uint32_t codePage);

// 8-bit text of a code page to UTF-16. Never fails: a byte that the page does
// not define becomes U+FFFD, except the five unassigned bytes of 1252, which
// stand for the control characters of the same value (as Windows reads them).
std::u16string DecodeCodePage(std::string_view bytes, uint32_t codePage);
// UTF-16 to 8-bit text of a code page. A character the page lacks becomes a
// best-fit character (the base letter of an accented one) where one exists,
// else '?'.
std::string EncodeCodePage(std::u16string_view text, uint32_t codePage);

// UTF-8 to UTF-16; every ill-formed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
bool IsValidUtf8(std::string_view text);

// 8-bit text of the system's ANSI code page to and from UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
// A program text as the user sees it: program texts are UTF-8 or, when not
// valid UTF-8, the ANSI code page.
std::string ShownText(std::string_view text);
