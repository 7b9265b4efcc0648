// Hints (the pop-up help of controls) by string number, shaped by the user's
// choice: only their first line, or the whole text word-wrapped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Hint number of a control without a hint.
inline constexpr int32_t kNoHint = 65535;
inline constexpr int kHintWidth = 60;

// FormatHint of the text of number; empty for kNoHint.
std::string ReadHint(int32_t number);
// The whole text wrapped at 60 characters when the preferences ask for
// comprehensive hints, else its first line. At most 255 characters.
std::string FormatHint(std::string_view text);
std::string GetHint(std::string_view text);
// FormatHint, then the first backslash-n after the first character becomes a
// carriage return.
std::string formathint2(std::string_view text);
// The text before its first line feed; the whole text when it holds none or
// begins with one.
std::string StripCarriageReturns(std::string_view text);
// Words moved whole to the next line so that lines stay under width
// characters; a longer word is broken. "|" becomes "/". Japanese and Chinese
// texts come back unchanged.
std::string InsertCarriageReturns(std::string_view text, int width);
