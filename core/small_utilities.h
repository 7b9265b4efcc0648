// Small operations shared across the program: substring position, padding,
// trimming and containment of 8-bit strings, the song file-name test, file
// tests, buffer clearing and the strings handed to system calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// 1-based byte position of substr in s at a character boundary; 0 when absent.
int32_t Pos(std::string_view substr, std::string_view s);
// x in decimal, padded on the left with ch to width characters.
std::string PadNumber(int32_t x, int32_t width, char ch);
// s without leading and trailing bytes below 33.
std::string Trim(std::string_view s);
// Case-insensitive containment of a in b; false when either is empty.
bool StringPresent(std::string_view a, std::string_view b);
// The file name ends in .SG or .MG and a kind character 1-9, A-U or X.
bool ValidSongName(std::string_view name);
bool FileExistsNonZero(const std::string& path);
// The file of that name exists in the program folder.
bool BootFileExists(std::string_view theFile);
// Clears bytes 0 .. thelength of buffer (thelength + 1 bytes).
void ZeroTheString(void* buffer, int32_t thelength);
// Shows L with thousands separators.
void NumberMessageBox(int32_t L);
// The zero-terminated text of s, valid while s lives.
const char* sss(const std::string& s);
// UTF-16 text in the ANSI code page; the caller owns the result.
std::string sss(std::u16string_view s);
bool NumToBool(uint8_t b);
int32_t LI(int32_t x);
// The fixed track the melody and soloist copy commands use.
uint8_t PUM();
// Busy-waits (theDelay + 1) * 1000 steps; 0 for a negative argument.
int32_t Delay(int32_t theDelay);
void GoToxy(int32_t x, int32_t y);
void SaveNestedDialog();
void RestoreNestedDialog();
bool JapaneseOrChinese();
std::string ADjustHarmonyName(int32_t num, const std::string& s);
// Lets the user choose a folder and makes it current; false when none.
bool UserChangePathOnly(const void* window);
// Shows that the string-table tool is not part of this program.
int32_t makejvdStringsandjvdStringsIndexes();
