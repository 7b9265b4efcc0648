// Moving 8-bit text of the system's ANSI code page to and from the UI's
// UTF-16, small routines on 8-bit strings, the double-byte aware scans of
// length-prefixed strings, and the tiny shared 16-bit point and rectangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// 8-bit text (ANSI code page) to UTF-16; a zero-terminated text converts up
// to its terminator.
std::u16string strGUI(std::string_view text);
// Marks a literal that is not to be translated; converts like `strGUI`.
std::u16string lcps(std::string_view text);
std::u16string lcps(std::u16string_view text);
// Zero-terminated UTF-8 bytes to UTF-16; ill-formed sequences give U+FFFD.
std::u16string UTF8toUTF16(const char* text);
// UTF-16 to 8-bit text of the ANSI code page (the reverse of `strGUI`).
std::string strANSI(std::u16string_view text);
// The low 8 bits of the value as a character.
char STChr(int value);

// ASCII a-z become A-Z; every other byte stays.
std::string StUpcase(std::string_view text);
// Appends `ch` until the text is `length` bytes long.
std::string PadCh(std::string_view text, char ch, int length);
std::string Pad(std::string_view text, int length);
// As `PadCh` with the characters in front.
std::string LeftPadCh(std::string_view text, char ch, int length);
// Drops leading bytes below 33 (blanks and control bytes).
std::string TrimLead(std::string_view text);

// A lead byte of the ANSI double-byte code page, honoured only while the
// interface runs in a translated language (`XLanguage` not 0).
bool IsDBCS(uint8_t byte);
// 1-based position of the first byte of the last character; 1 when empty.
int JLastCharStr(std::string_view text);
// 1-based byte position of `sub` in `text` at a character boundary; 0 when
// absent; an empty `sub` is found at 1.
int JPos(std::string_view sub, std::string_view text);

// 16-bit point and rectangle, vertical coordinate first.
struct Point16 {
    int16_t v = 0;
    int16_t h = 0;
    int16_t& vh(int i) { return i == 0 ? v : h; }
};

struct Rect16 {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
    Point16 topLeft() const { return {top, left}; }
    Point16 botRight() const { return {bottom, right}; }
};

// All four edges count as inside.
bool PtInRect16(Point16 p, const Rect16& r);

template <typename T>
T* pointerCast(T* object) {
    return object;
}
void* LIncPtr(void* address, int8_t offset);
// Copies `count` bytes; the ranges may overlap.
void hMove(const void* source, void* destination, size_t count);

// The drawing text encoding: always 0 (the default); setting it does nothing.
uint32_t appTextEncoding();
void appTextEncoding(uint32_t value);
