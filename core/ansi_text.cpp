/*
 * Converts between byte strings in the system ANSI code page and UTF-16, and supplies small string
 * helpers that use 1-based positions. Scans for the last character and for a substring step over
 * double-byte characters using IsDBCS, which treats lead bytes specially only when XLanguage is
 * nonzero. There are also point-in-rectangle, pointer-offset and memory-move helpers, plus a
 * text-encoding getter and setter that keep no state.
 */
#include "core/ansi_text.h"

#include <algorithm>
#include <cstring>

#include "core/code_page.h"
#include "core/machine_state.h"

// Text after the first NUL byte is dropped before decoding.
std::u16string strGUI(std::string_view text) {
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    return DecodeCodePage(text, SystemAnsiCodePage());
}

std::u16string lcps(std::string_view text) {
    return strGUI(text);
}

std::u16string lcps(std::u16string_view text) {
    return std::u16string(text);
}

// A null pointer gives an empty string rather than being read.
std::u16string UTF8toUTF16(const char* text) {
    return text ? Utf8ToUtf16(std::string_view(text)) : std::u16string();
}

std::string strANSI(std::u16string_view text) {
    return EncodeCodePage(text, SystemAnsiCodePage());
}

// Keeps only the low byte, so 0x141 gives 0x41.
char STChr(int value) {
    return static_cast<char>(value & 0xFF);
}

std::string StUpcase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Only ever lengthens the text and never truncates it: ("ab", '.', 4) gives "ab..". A length of
// zero or less returns the text unchanged.
std::string PadCh(std::string_view text, char ch, int length) {
    std::string out(text);
    if (length > 0 && out.size() < static_cast<size_t>(length))
        out.append(length - out.size(), ch);
    return out;
}

std::string Pad(std::string_view text, int length) {
    return PadCh(text, ' ', length);
}

std::string LeftPadCh(std::string_view text, char ch, int length) {
    if (length <= 0 || text.size() >= static_cast<size_t>(length))
        return std::string(text);
    return std::string(length - text.size(), ch) + std::string(text);
}

// Skips leading bytes below 33, meaning spaces and control characters.
std::string TrimLead(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && static_cast<uint8_t>(text[i]) < 33)
        ++i;
    return std::string(text.substr(i));
}

// Lead bytes count only when XLanguage is nonzero. Otherwise every byte is one character.
bool IsDBCS(uint8_t byte) {
    return XLanguage != 0 && IsLeadByteOfCodePage(byte, SystemAnsiCodePage());
}

// Steps two bytes over each lead byte. For a 3-byte text with a lead byte at index 1, the steps go
// 0 → 1 → 3, so it returns 2. Empty text returns 1.
int JLastCharStr(std::string_view text) {
    size_t pos = 0;
    size_t last = 0;
    while (pos < text.size()) {
        last = pos;
        pos += IsDBCS(static_cast<uint8_t>(text[pos])) ? 2 : 1;
    }
    return static_cast<int>(last) + 1;
}

// Returns a 1-based position, or 0 when not found; an empty sub gives 1. Matches are tried only at
// character starts, never inside a double-byte pair.
int JPos(std::string_view sub, std::string_view text) {
    if (sub.empty())
        return 1;
    size_t pos = 0;
    while (pos + sub.size() <= text.size()) {
        if (text.compare(pos, sub.size(), sub) == 0)
            return static_cast<int>(pos) + 1;
        pos += IsDBCS(static_cast<uint8_t>(text[pos])) ? 2 : 1;
    }
    return 0;
}

// All four edges count as inside.
bool PtInRect16(Point16 p, const Rect16& r) {
    return r.top <= p.v && p.v <= r.bottom && r.left <= p.h && p.h <= r.right;
}

// The offset is signed 8-bit, so the pointer moves between −128 and +127 bytes.
void* LIncPtr(void* address, int8_t offset) {
    return static_cast<char*>(address) + offset;
}

// Note the argument order, source first. memmove allows the two ranges to overlap.
void hMove(const void* source, void* destination, size_t count) {
    if (count > 0)
        std::memmove(destination, source, count);
}

// Always returns 0, and the setter below ignores its argument.
uint32_t appTextEncoding() {
    return 0;
}

void appTextEncoding(uint32_t) {}
