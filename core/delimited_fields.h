// Fields of texts that keep several values separated by one character, such
// as the tab-separated lines of the program's data tables. Fields count from
// 0, the text before the first separator.
#pragma once

#include <string>
#include <string_view>

// Field n of s (at most 255 characters), or `fallback` when s is empty, holds
// fewer than n separators or the field is empty.
std::string ReadNthString(int n, char separator, std::string_view s, std::string_view fallback);
// s with field n replaced by value; separators are added when s has fewer
// than n. Empty for an empty s; cut to 255 characters.
std::string WriteNthString(int n, char separator, std::string_view value, std::string_view s);

// Position (from 1) of the n-th separator of text; 0 when there is none.
int HugeNthPos1Based(int n, char separator, std::string_view text);
// Field n of a line of any length, or `fallback` as ReadNthString; a negative
// n gives the whole text.
std::string HugeReadNthString(int n, char separator, std::string_view text,
                              std::string_view fallback);
// The same; the developer build flashes a note when the field is longer than
// 254 characters.
std::string ANSIHugeReadNthString(int n, char separator, std::string_view text,
                                  std::string_view fallback);

// Set by GetStringArray: the field it found was empty.
extern bool gStringWasBlank;
inline constexpr int kNoSuchField = 547;
// Field `index` of text (cut to 255 characters), with tabs as blanks, blanks
// and NULs trimmed and a final delimiter removed; errorCode 0 when found,
// kNoSuchField when not. With `wholeString`, field 0 is the whole text. An
// index beyond the last delimiter gives the empty text when `quiet`, the
// whole text otherwise.
std::string GetStringArray(std::string_view text, int index, char delimiter, bool wholeString,
                           int& errorCode, bool quiet);
