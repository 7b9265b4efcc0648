// Texts by string number. Numbers below 39907 come from the language's table
// when one is loaded, then from the program's own table ("mystring.res" in the
// data folder), then from the resource library's table; 39907 and up belong to
// the second string table. A number found nowhere gives the empty text.
#pragma once

#include <cstdint>
#include <string>

class TResStringTable;

inline constexpr int32_t kFirstSecondTableString = 39907;

// Translator marking (marker file "ASTERIX.YES" in the program folder).
extern bool StringDebug;
// Translator dialogs (marker file "DIALOGS.YES" in the program folder).
extern bool gTranslatorDialogsImplemented;
// Help and hint texts show their numbers (marker file "HINTNUM.TXT").
extern bool ShowHelpIDNums;

// The second string table's text of a number from 39907 up; filled at
// start-up, empty texts until then.
extern std::string (*SecondStringTableText)(int32_t number);

// The table of the program language, or the program's own table for English.
const TResStringTable* LanguageTable();

std::string SR80(int32_t number);
std::string srU8(int32_t number);
// As SR80 for the program's tables, in UTF-8 for the UI: every character of
// the table survives, whatever the system code page holds.
std::string SR80Utf8(int32_t number);
std::string Ss80(int32_t number);
// limit 0 means 80; at most 255 characters.
std::string SR(int32_t number, int32_t limit);
// Fills buffer (limit + 1 bytes at least) and returns it; limit 0 means 80,
// at most 248.
char* CR(int32_t number, char* buffer, int32_t limit);
// Shared result buffer, valid until the next GR call.
const char* GR(int32_t number, int32_t limit);
// One of a ring of 13 buffers: valid through the next 12 GR240 calls.
const char* GR240(int32_t number);
// Shared result buffer, valid until the next XR80 call.
const char* XR80(int32_t number);
// The program's own table and the resource library, never the language's.
std::string DirectSR(int32_t number, int32_t limit);
// The language's table only; empty while the program language is English.
std::string ForeignSR(int32_t number);
// The program's own table, then the resource library; no marking.
std::string EnglishSR(int32_t number);

// Loads text `number` into buffer (size counts the terminating zero) from
// the language's table, else the program's own; returns the characters
// loaded, after the translator marking.
int32_t VTLoadString(int32_t number, char* buffer, int32_t size);
int32_t LangOfs();

// Loads the table of the language XLanguage; a missing file makes the whole
// run English (XLanguage 0).
void LoadLanguageDLL();
// The string module of a language, whose presence makes it installed.
std::string LanguageModuleFile(int language);
// Start-up: the marker files, the program's own table, the resource library
// and the language's table.
void LoadProgramStrings();
// Tests: forget the loaded tables and markers.
void ResetProgramStrings();
