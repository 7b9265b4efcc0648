// The second string table srx: texts by number from the string-table files
// "jvstringsw" / "jvstringsx" (+ language letter) ".res" in the data folder,
// with the English files as the fall-back. A negative number -n names text n
// of the built-in table, so one integer names a text of either table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TResStringTable;

void possiblyInitResourceStrings();
std::string srx(int32_t idx);
std::string srxEnglish(int32_t idx);
// srx(idx) with the first occurrence of integerTag replaced by num.
std::string srxWithNumber(int32_t idx, int32_t num, std::string_view integerTag);
bool translateSongTitleKeyword(std::string& keyword);
std::string translateSongTitleKeywords(std::string_view keywords);

// The further table of "mystring.res" and "ms2.res" (code page 1252, no
// marking), built once; nothing looks texts up in it yet.
void InitSR80();
const TResStringTable* SR80Table();

// Drops the loaded tables so that the next look-up loads them again (tests;
// a change of language takes effect at the next start otherwise).
void ResetResourceStrings();
