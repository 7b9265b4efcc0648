/*
 * Implements the 8-bit text and number helpers on std::string. Double-byte awareness comes from
 * JLastCharStr through LastCharStart, so trailing trims stop at a byte that ends a double-byte
 * character. The char* variants copy the text into a string, apply the string version and copy the
 * result back. Several routines count positions from 1, matching the limits they check.
 */
#include "core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/ansi_text.h"
#include "core/code_page.h"
#include "core/machine_state.h"

namespace {

// Blanks, tabs and zero bytes all count as trimmable.
bool IsTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\0';
}

std::string Cut(std::string text, size_t max) {
    if (text.size() > max)
        text.resize(max);
    return text;
}

// 0-based start of the last character (double-byte aware); npos when empty.
size_t LastCharStart(std::string_view text) {
    // JLastCharStr's result is taken as 1-based, hence the subtraction.
    if (text.empty())
        return std::string_view::npos;
    return static_cast<size_t>(JLastCharStr(text)) - 1;
}

}  // namespace

std::string xStripStartingSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string DONTStripStartingSpaces(std::string_view text) {
    return std::string(text);
}

std::string xDelLstSpcs(std::string_view text, int maximum) {
    if (text.empty())
        return {};
    // The limit is clamped to 0..255; a maximum of 0 gives an empty text.
    const auto max = static_cast<size_t>(std::clamp(maximum, 0, 255));
    // pos stops at the first non-trimmable byte and never reaches max or 255. With "  ab  " and
    // maximum 10 it stops at 3, and the text from "ab" on is kept.
    size_t pos = 1;  // 1-based, as the limit counts
    while (pos <= text.size() && IsTrimmed(text[pos - 1]) && pos < max && pos < 255)
        ++pos;
    std::string out = Cut(std::string(text.substr(pos - 1)), max);
    // The last character start is asked for afresh on each pass. A text whose final byte belongs
    // to a double-byte character therefore stops the trim instead of losing that byte.
    for (size_t last = LastCharStart(out);
         last != std::string::npos && last == out.size() - 1 && IsTrimmed(out[last]);
         last = LastCharStart(out)) {
        out.pop_back();
    }
    return Cut(out, max);
}

std::string DONTDelLstSpcs(std::string_view text, int) {
    return std::string(text);
}

// A negative count gives an empty text, and counts above 255 give 255 characters.
std::string Replicate(int count, char ch) {
    return std::string(static_cast<size_t>(std::clamp(count, 0, 255)), ch);
}

void PossiblyStripLeadingBlanks(std::string& text) {
    // Capping at size covers an all-blank text, where find returns npos and the whole text is
    // erased.
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
}

void PossiblyStripLeadingDashes(std::string& text) {
    text.erase(0, std::min(text.find_first_not_of('-'), text.size()));
}

void PossiblyStripTrailingBlanks(std::string& text) {
    // The size > 1 condition keeps a single character even when it is a blank.
    while (text.size() > 1) {
        const size_t last = LastCharStart(text);
        if (last != text.size() - 1 || text[last] != ' ')
            break;  // a trail byte stays
        text.pop_back();
    }
}

namespace {
void InPlace(char* text, void (*operation)(std::string&)) {
    if (!text)
        return;
    std::string s(text);
    operation(s);
    // Each operation only removes characters, so the result plus its terminator fits in the
    // original buffer.
    std::memcpy(text, s.c_str(), s.size() + 1);
}
}  // namespace

void PossiblyStripLeadingBlanks(char* text) {
    InPlace(text, [](std::string& s) { PossiblyStripLeadingBlanks(s); });
}

void PossiblyStripLeadingDashes(char* text) {
    InPlace(text, [](std::string& s) { PossiblyStripLeadingDashes(s); });
}

void PossiblyStripTrailingBlanks(char* text) {
    InPlace(text, [](std::string& s) { PossiblyStripTrailingBlanks(s); });
}

std::string ExtractFolderName(std::string_view path) {
    // One trailing separator is dropped first, and '/' and '\' both count. "/Drums" gives "Drums";
    // "Drums" gives an empty text.
    if (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.remove_suffix(1);
    if (path.size() < 2)
        return {};
    // The last character is left out of the search so the name has at least one character.
    const size_t at = path.substr(0, path.size() - 1).find_last_of("/\\");
    return at == std::string_view::npos ? std::string() : std::string(path.substr(at + 1));
}

bool isPascalString(const uint8_t* buffer, int maxBytes, bool isNullTerminated, int& length,
                    bool& certain) {
    if (!buffer || maxBytes < 1) {
        certain = false;
        return false;
    }
    // Without a terminator only the length byte is compared with the buffer size, and length is
    // left unchanged.
    if (!isNullTerminated) {
        certain = false;
        return buffer[0] < maxBytes;
    }
    // Buffers over 256 bytes are refused with length 0 and no certainty.
    if (maxBytes > 256) {
        length = 0;
        certain = false;
        return false;
    }
    const auto* zero = static_cast<const uint8_t*>(std::memchr(buffer, 0, maxBytes));
    // n counts the bytes before the first zero, or is maxBytes when there is none.
    const int n = zero ? static_cast<int>(zero - buffer) : maxBytes;
    // The length byte must equal the text length up to the zero: bytes 3, 'a', 'b', 'c', 0 give n
    // = 4 and length 3. Certainty comes from a length byte of 31 or less.
    if (n == buffer[0] + 1) {
        length = buffer[0];
        certain = buffer[0] <= 31 || buffer[0] >= maxBytes;
        return true;
    }
    // Otherwise length is the zero-terminated text's length, and the answer is certainly no.
    length = n;
    certain = true;
    return false;
}

// Cuts are 1-based, and a cut at p ends a piece after text[p-1]. With "ab cd ef", maxLen 8, two
// divisions and " ", region is 4 and reach is 1. Position 4 fails, then 5, then 3 succeeds, giving
// "ab " and "cd ef".
std::vector<std::string> divideString(std::string_view text, int maxLen, int divisions,
                                      std::string_view delimiters) {
    std::vector<std::string> pieces;
    if (divisions < 1)
        return pieces;
    const int len = static_cast<int>(text.size());
    const int region = maxLen / divisions;
    // Reach is half a region, rounded, minus one: maxLen 20 in two pieces gives region 10 and
    // reach 4.
    const int reach = static_cast<int>(std::nearbyint(region / 2.0)) - 1;
    auto isSplit = [&](int pos) {
        // The end of the text always counts as a cut.
        if (pos == len)
            return true;
        return !delimiters.empty() && pos >= 1 && pos <= len &&
               delimiters.find(text[pos - 1]) != std::string_view::npos;
    };
    auto inRange = [&](int pos) { return pos >= 1 && pos <= maxLen; };
    std::vector<int> cut(divisions + 1, -1);
    for (int k = 1; k < divisions; ++k) {
        const int target = k * region;
        for (int d = 0; d <= reach; ++d) {
            // Stepping outside 1..maxLen on the forward side ends the whole search for this cut,
            // the backward side included.
            if (!inRange(target + d))
                break;
            if (isSplit(target + d)) {
                cut[k] = target + d;
                break;
            }
            if (!inRange(target - d))
                break;
            if (isSplit(target - d)) {
                cut[k] = target - d;
                break;
            }
        }
    }
    // The last piece always ends at the text end.
    cut[divisions] = len;
    int start = 1;
    for (int k = 1; k <= divisions; ++k) {
        // A missing cut, a used-up text or a cut before start gives an empty piece and leaves
        // start where it was, so the skipped text lands in the next piece.
        if (cut[k] == -1 || start > len || cut[k] < start) {
            pieces.emplace_back();
            continue;
        }
        pieces.emplace_back(text.substr(start - 1, cut[k] - start + 1));
        start = cut[k] + 1;
    }
    return pieces;
}

int32_t AdjustRange(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : std::min(value, high);
}

int32_t Perc(int32_t value, int32_t percent) {
    // Multiplying in double keeps large products from overflowing int32_t; halves go to even, so
    // Perc(5, 50) gives 2 and Perc(7, 50) gives 4.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(value) * percent / 100.0));
}

int64_t WLWTrunc(double value) {
    return static_cast<int64_t>(std::trunc(value));
}

std::string Qsdlib::NumberToString(int64_t value) {
    // A longer decimal text keeps its first 10 characters.
    return Cut(std::to_string(value), 10);
}

bool Qsdlib::JapaneseWindows() {
    return SystemAnsiCodePage() == 932;
}

std::string RealNumberToString(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    char text[400];
    // A fractional value gets two decimals, a whole one none. The 400-byte buffer holds the widest
    // whole double that "%.0f" can print before the cut to 10.
    if (value != std::trunc(value)) {
        std::snprintf(text, sizeof text, "%3.2f", value);
    } else {
        std::snprintf(text, sizeof text, "%.0f", value);
    }
    return Cut(text, 10);
}

int QSLanguage() {
    return XLanguage;
}

bool VTIsDBCSLeadByte(uint8_t byte) {
    // Language 10 on a system code page other than 932 uses these fixed ranges instead of the code
    // page's own test.
    if (QSLanguage() == 10 && !Qsdlib::JapaneseWindows()) {
        return (byte >= 128 && byte <= 159) || byte >= 224;
    }
    return IsLeadByteOfCodePage(byte, SystemAnsiCodePage());
}

bool NewStringIsDBCSLeadByte(uint8_t byte, int position, std::string_view text) {
    // Two quick rejections come first: the given byte and the text's byte at the position must
    // both be lead bytes.
    if (!VTIsDBCSLeadByte(byte) || position < 1 || position > static_cast<int>(text.size()) ||
        !VTIsDBCSLeadByte(static_cast<uint8_t>(text[position - 1]))) {
        return false;
    }
    // Walks from the start and steps two bytes past each lead byte, so only real character starts
    // are landed on. With a lead byte at 1, positions 1 and 3 are visited and 2 is not; a zero
    // byte ends the walk early.
    int pos = 1;
    while (pos < position) {
        const auto c = static_cast<uint8_t>(text[pos - 1]);
        if (c == 0)
            return false;
        pos += VTIsDBCSLeadByte(c) ? 2 : 1;
    }
    return pos == position;
}

// A missing file gives no lines, and a last line without a line end is still returned.
std::vector<std::string> ReadTextLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
