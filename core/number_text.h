// Numbers written as the program's short texts and read back, and the
// clamping with which dialogs and file readers force values into range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Set by every Adjust routine: whether its last call had to change the value.
extern bool Adjusted;

// Decimal digits, "-" in front of a negative number, no blanks.
std::string ByteToStr(int32_t value);
std::string WordToStr(uint16_t value);
std::string LongIntToStr(int32_t value);
// Digits grouped by "," every three from the right: -1,234,567.
std::string LongIntToStrWithCommas(int32_t value);
// "Y" or "N".
std::string YesNo(bool value);

// The integer, or 0 (or `defaultValue`) when the text is not one; ErrorCode
// holds the position of the first bad character (0 when valid).
int32_t StrToIntSafe(std::string_view text);
int32_t StrToIntSafe(std::string_view text, int32_t defaultValue);
// The integer clamped to 0..255 (Adjusted tells whether it was); 0 when the
// text is not an integer.
int32_t StrToByte(std::string_view text);

// The value forced into low..high; a value below low becomes low, then one
// above high becomes high (so with low > high a changed value ends as high).
void AdjustInteger(int32_t& value, int32_t low, int32_t high);
void AdjustLongInt(int32_t& value, int32_t low, int32_t high);
void AdjustSmallInt(int16_t& value, int32_t low, int32_t high);
void AdjustByte(uint8_t& value, uint8_t low, uint8_t high);
void AdjustWord(uint16_t& value, uint16_t low, uint16_t high);

bool ByteInRange(uint8_t b, uint8_t lo, uint8_t hi);
// Out of lo..hi, b becomes `replacement`; answers whether b was in range.
// Adjusted is left alone.
bool SilentAdjustByte(uint8_t& b, uint8_t lo, uint8_t hi, uint8_t replacement);
int32_t NonZero(int32_t a, int32_t b);
bool OppositeOf(bool b);
// A value of the old song format, stored as value + 9 (0 not set): 0 stays
// 0, 10 and above give ff - 9 (at most 128); 1..9 are not defined there and
// give 0.
uint8_t NewSongEquivalentOf(uint8_t ff);
