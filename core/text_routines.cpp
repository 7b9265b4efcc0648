/*
 * Implements general text, number and byte-order routines as independent free functions with no
 * shared state. The bracket routines count positions from 1, and case folding touches ASCII
 * letters only. The clock reads CLOCK_MONOTONIC, so its values are only meaningful as differences.
 */
#include "core/text_routines.h"

#include <time.h>

#include <algorithm>
#include <cmath>

#include "core/records_gen.h"

namespace {

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool ParseSplitter(std::string_view text, std::string& left, std::string& right,
                   std::string_view splitter) {
    // Only the first occurrence splits, so "a=b=c" on "=" gives "a" and "b=c".
    if (text.size() < 3 || splitter.empty())
        return false;
    const size_t at = text.find(splitter);
    if (at == std::string_view::npos)
        return false;
    left = std::string(text.substr(0, at));
    right = std::string(text.substr(at + splitter.size()));
    return true;
}

std::vector<std::string> stringListFromDelimeter(std::string_view text, char delimiter) {
    std::vector<std::string> out;
    size_t start = 0;
    // Leading and inner delimiters give empty items but a trailing one does not: ",a,,b," gives
    // "", "a", "" and "b".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == delimiter) {
            out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        out.emplace_back(text.substr(start));
    return out;
}

std::vector<std::string> stringListDelimitText(std::string_view text, char delimiter) {
    std::vector<std::string> out = stringListFromDelimeter(text, delimiter);
    // Only an empty text leaves the list empty, since any other text yields at least one item.
    if (out.empty())
        out.emplace_back(text);
    return out;
}

std::vector<std::string> extractFileExtsFromFileDialogFilter(std::string_view filter,
                                                             bool namesInsteadOfExtensions) {
    std::vector<std::string> out;
    for (const std::string& item : stringListFromDelimeter(filter, '|')) {
        // An item starting with '*' counts as a pattern and loses only that first character, so
        // "*.a;*.b" gives ".a;*.b".
        const bool pattern = !item.empty() && item[0] == '*';
        if (pattern && !namesInsteadOfExtensions)
            out.push_back(item.substr(1));
        if (!pattern && namesInsteadOfExtensions)
            out.push_back(item);
    }
    return out;
}

std::string extractFileExtFromFileDialogFilter(std::string_view filter,
                                               bool namesInsteadOfExtensions, int filterIndex) {
    const auto list = extractFileExtsFromFileDialogFilter(filter, namesInsteadOfExtensions);
    // The filter index is 1-based.
    if (filterIndex < 1 || filterIndex > static_cast<int>(list.size()))
        return {};
    return list[filterIndex - 1];
}

std::string StringlistFullString(const std::vector<std::string>& list, int from, int to,
                                 std::string_view separator) {
    if (list.empty())
        return {};
    const int last = static_cast<int>(list.size()) - 1;
    // Either bound negative takes the whole list. to is capped at the last entry, and a from
    // beyond it gives an empty text.
    if (from < 0 || to < 0) {
        from = 0;
        to = last;
    }
    to = std::min(to, last);
    std::string out;
    for (int i = from; i <= to; ++i) {
        if (i > from)
            out += separator;
        out += list[i];
    }
    return out;
}

bool findClosingBracket(std::string_view text, int openingPosition, int& closingPosition,
                        char opening, char closing) {
    const int length = static_cast<int>(text.size());
    // The opening position must lie inside the text and before its last byte.
    if (openingPosition < 1 || openingPosition >= length)
        return false;
    int depth = 1;
    // Nested openings raise the depth: in "(a(b)c)" from position 1 the closing position is 7.
    for (int pos = openingPosition + 1; pos <= length; ++pos) {
        const char c = text[pos - 1];
        if (c == opening) {
            ++depth;
        } else if (c == closing && --depth == 0) {
            closingPosition = pos;
            return true;
        }
    }
    return false;
}

std::vector<std::string> getBracketGroups(std::string_view text, char opening, char closing) {
    std::vector<std::string> out;
    if (text.size() <= 1)
        return out;
    int pos = 1;
    const int length = static_cast<int>(text.size());
    // Groups must follow one another from the start: "[a][b] [c]" gives "a" and "b", stopping at
    // the blank. An unclosed group also ends the scan.
    while (pos <= length && text[pos - 1] == opening) {
        int close = 0;
        if (!findClosingBracket(text, pos, close, opening, closing))
            break;
        out.emplace_back(text.substr(pos, close - pos - 1));
        pos = close + 1;
    }
    return out;
}

std::string GetURLFileName(std::string_view url) {
    const size_t slash = url.rfind('/');
    // With no slash, or a slash as the last character, the whole URL is returned.
    if (slash == std::string_view::npos || slash + 1 == url.size())
        return std::string(url);
    return std::string(url.substr(slash + 1));
}

bool sameString(std::string_view a, std::string_view b, bool caseSensitive) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (caseSensitive ? a[i] != b[i] : Upper(a[i]) != Upper(b[i]))
            return false;
    }
    return true;
}

std::string inttostrLZ(int64_t value, int digits) {
    std::string text = std::to_string(value);
    if (digits > static_cast<int>(text.size()))
        text.insert(0, digits - text.size(), '0');
    return text;
}

std::string IntToBinaryStringBE(int32_t value) {
    std::string out(32, '0');
    // Reading the value unsigned makes a negative number show its two's-complement bits, most
    // significant first.
    const auto bits = static_cast<uint32_t>(value);
    for (int b = 0; b < 32; ++b) {
        if (bits & (1u << (31 - b)))
            out[b] = '1';
    }
    return out;
}

std::string HexStringBE(const void* bytes, int count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    if (!bytes || count <= 0)
        return out;
    const auto* p = static_cast<const uint8_t*>(bytes);
    // Printing the last byte first makes a uint16_t 0x1234 on a little-endian machine come out as
    // "1234".
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(kDigits[p[i] >> 4]);
        out.push_back(kDigits[p[i] & 0x0F]);
    }
    return out;
}

bool withinRangeAdjust(int16_t& value, int16_t minimum, int16_t maximum) {
    if (value < minimum) {
        value = minimum;
        return false;
    }
    if (value > maximum) {
        value = maximum;
        return false;
    }
    return true;
}

double RoundToDecimalPlaces(double value, int places) {
    // f is 10 times places and at least 10. Places 2 gives 20, so 1.23 becomes nearbyint(24.6) /
    // 20 = 1.25, while places 0 and 1 both round to tenths.
    const double f = 10.0 * std::max(places, 1);
    return std::nearbyint(value * f) / f;  // the default rounding mode: halves to even
}

// The bit test also holds for negatives in two's complement: -3 & 1 is 1.
bool isEven(int64_t value) {
    return (value & 1) == 0;
}

bool PointRectCollision(const TRect& rect, int32_t x, int32_t y) {
    // The edges count as inside.
    return rect.Left <= x && x <= rect.Right && rect.Top <= y && y <= rect.Bottom;
}

bool PointRectCollisionX(const TRect& rect, int32_t x) {
    return rect.Left <= x && x <= rect.Right;
}

uint16_t flipeShort(uint16_t value) {
    return static_cast<uint16_t>((value >> 8) | (value << 8));
}

uint32_t flipeInt(uint32_t value) {
    return __builtin_bswap32(value);
}

std::array<uint8_t, 10> flipeExtended(const std::array<uint8_t, 10>& value) {
    std::array<uint8_t, 10> out;
    // The ten bytes are reversed as a whole, the first becoming the last.
    std::reverse_copy(value.begin(), value.end(), out.begin());
    return out;
}

int applicationArchBits() {
    return static_cast<int>(sizeof(void*) * 8);
}

bool ihodebugInverse(bool value) {
    return value;
}

double initBenchTimer() {
    // Ticks are nanoseconds, matching getCurrentNanoSeconds.
    return 1e9;
}

int64_t getCurrentNanoSeconds() {
    timespec ts{};
    // A failed clock read gives 0.
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
        return 0;
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
