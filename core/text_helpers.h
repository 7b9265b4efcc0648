// Small text and number helpers used by the notation, lyrics, printing and
// dialog code: trimming, numbers to text, clamping and percentages, the
// double-byte lead-byte tests for Japanese text, and the splitting of a line
// into pieces at word boundaries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/min_max.h"

// --- Text (8-bit) ---
// Drops leading blanks (not tabs).
std::string xStripStartingSpaces(std::string_view text);
std::string DONTStripStartingSpaces(std::string_view text);
// Drops leading and trailing blanks, tabs and zero bytes; at most `maximum`
// characters (0 to 255).
std::string xDelLstSpcs(std::string_view text, int maximum);
std::string DONTDelLstSpcs(std::string_view text, int maximum);
std::string Replicate(int count, char ch);
// In place on a zero-terminated text.
void PossiblyStripLeadingBlanks(char* text);
void PossiblyStripLeadingDashes(char* text);
// Keeps a one-character text; never cuts a double-byte character.
void PossiblyStripTrailingBlanks(char* text);
void PossiblyStripLeadingBlanks(std::string& text);
void PossiblyStripLeadingDashes(std::string& text);
void PossiblyStripTrailingBlanks(std::string& text);

// The last folder name of a path ("Updates\Drums\" gives "Drums"); empty
// for a name without separator.
std::string ExtractFolderName(std::string_view path);
// Whether a byte buffer holds a length-prefixed text (see the implementation
// for `length` and `certain`).
bool isPascalString(const uint8_t* buffer, int maxBytes, bool isNullTerminated, int& length,
                    bool& certain);
// Exactly `divisions` pieces, cut at the delimiter nearest each of the equal
// shares of `maxLen`; a piece whose cut was not found is empty and its text
// moves into the next piece.
std::vector<std::string> divideString(std::string_view text, int maxLen, int divisions,
                                      std::string_view delimiters);

// --- Numbers ---
inline double MaxReal(double a, double b) {
    return MaxOf(a, b);
}
inline double MinReal(double a, double b) {
    return MinOf(a, b);
}
inline int32_t AtLeast(int32_t a, int32_t b) {
    return MaxOf(a, b);
}
inline int32_t AtMost(int32_t a, int32_t b) {
    return MinOf(a, b);
}
// Low when below low, else the smaller of value and high.
int32_t AdjustRange(int32_t value, int32_t low, int32_t high);
// value * percent / 100 rounded, halves to even.
int32_t Perc(int32_t value, int32_t percent);
int64_t WLWTrunc(double value);
namespace Qsdlib {
// Decimal text, at most 10 characters.
std::string NumberToString(int64_t value);
// The keyboard code page is Japanese (932).
bool JapaneseWindows();
}  // namespace Qsdlib
// "1.50" for a number with a fraction, "3" for a whole one; at most 10
// characters.
std::string RealNumberToString(double value);

// --- Double-byte text ---
// With the Japanese interface on a non-Japanese system: 128-159 and 224-255;
// otherwise the system code page's lead-byte test.
bool VTIsDBCSLeadByte(uint8_t byte);
// The byte is a lead byte and the character at the 1-based position starts
// a double-byte character when the text is read from its start.
bool NewStringIsDBCSLeadByte(uint8_t byte, int position, std::string_view text);
// The program language as the forms see it.
int QSLanguage();

// The lines of a text file without their line ends (LF or CR LF); none when
// the file cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);
