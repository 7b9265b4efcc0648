// Small free routines used program-wide: splitting and joining texts,
// bracket groups, file-dialog filters, number formatting, minimum, maximum
// and range tests, byte-order reversal for big-endian file formats, and the
// nanosecond clock. Texts are UTF-8 or 8-bit; every delimiter here is ASCII.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/min_max.h"

struct TRect;

// --- Texts ---
// False (outputs untouched) when the text is shorter than 3 bytes or lacks
// the splitter; else the parts before and after its first occurrence.
bool ParseSplitter(std::string_view text, std::string& left, std::string& right,
                   std::string_view splitter);
// Split at each delimiter; an empty text gives no item.
std::vector<std::string> stringListFromDelimeter(std::string_view text, char delimiter);
// As above, but an empty text gives one empty item.
std::vector<std::string> stringListDelimitText(std::string_view text, char delimiter);
// The extensions (".wfi") or the display names of a filter "WFI file|*.wfi".
std::vector<std::string> extractFileExtsFromFileDialogFilter(std::string_view filter,
                                                             bool namesInsteadOfExtensions);
// The entry at the 1-based filter index; empty when out of range.
std::string extractFileExtFromFileDialogFilter(std::string_view filter,
                                               bool namesInsteadOfExtensions, int filterIndex);
// Entries from..to joined by the separator; a negative bound takes all.
std::string StringlistFullString(const std::vector<std::string>& list, int from, int to,
                                 std::string_view separator);
// 1-based positions.
bool findClosingBracket(std::string_view text, int openingPosition, int& closingPosition,
                        char opening, char closing);
std::vector<std::string> getBracketGroups(std::string_view text, char opening, char closing);
std::string GetURLFileName(std::string_view url);
bool sameString(std::string_view a, std::string_view b, bool caseSensitive);
// Zeros in front up to `digits` characters (before a minus sign: "0-7").
std::string inttostrLZ(int64_t value, int digits);
std::string IntToBinaryStringBE(int32_t value);
// Two hex digits per byte, the last byte first; empty for no block.
std::string HexStringBE(const void* bytes, int count);

// --- Numbers ---
inline int32_t imin(int32_t a, int32_t b) {
    return MinOf(a, b);
}
inline int32_t imax(int32_t a, int32_t b) {
    return MaxOf(a, b);
}
inline uint32_t imin(uint32_t a, uint32_t b) {
    return MinOf(a, b);
}
inline uint32_t imax(uint32_t a, uint32_t b) {
    return MaxOf(a, b);
}
inline int64_t lmin(int64_t a, int64_t b) {
    return MinOf(a, b);
}
inline int64_t lmax(int64_t a, int64_t b) {
    return MaxOf(a, b);
}
namespace unitPasTools {
// Kept apart from the C library's fmin and fmax, which treat NaN otherwise.
inline float fmin(float a, float b) {
    return MinOf(a, b);
}
inline float fmax(float a, float b) {
    return MaxOf(a, b);
}
}  // namespace unitPasTools
template <typename T>
bool withinRange(T value, T minimum, T maximum) {
    return minimum <= value && value <= maximum;
}
// Clamps into the range; true when the value was already inside.
bool withinRangeAdjust(int16_t& value, int16_t minimum, int16_t maximum);
// round(value * f) / f with f = 10 * places (2 rounds to steps of 0.05).
double RoundToDecimalPlaces(double value, int places);
bool isEven(int64_t value);
bool PointRectCollision(const TRect& rect, int32_t x, int32_t y);
bool PointRectCollisionX(const TRect& rect, int32_t x);

// --- Byte order ---
uint16_t flipeShort(uint16_t value);
uint32_t flipeInt(uint32_t value);
std::array<uint8_t, 10> flipeExtended(const std::array<uint8_t, 10>& value);

// --- Build facts and the clock ---
int applicationArchBits();
bool ihodebugInverse(bool value);
// The clock's ticks per second.
double initBenchTimer();
// A monotonic clock in nanoseconds.
int64_t getCurrentNanoSeconds();
