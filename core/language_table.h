// The program's 24 interface languages: their names, prefixes, file letters,
// code pages, character sets and default fonts; the language chosen in
// "Language.ini", read once per run; and whether a language is installed.
#pragma once

#include <cstdint>
#include <string>

class TMEStringTool;

inline constexpr int kLanguageCount = 24;

// The default font of each language, in two tables of the same contents that
// the dialog layer and the resource strings read.
extern const char* const kDEFAULT_FONT_NAME1[kLanguageCount];
extern const int kDEFAULT_FONT_HEIGHT1[kLanguageCount];
extern const char* const kDEFAULT_FONT_NAME2[kLanguageCount];
extern const int kDEFAULT_FONT_HEIGHT2[kLanguageCount];

// The language read at start-up (0 until "Language.ini" has been read).
extern int32_t JV_LANGUAGE_NUMBER;
extern uint8_t LANGUAGE_INI_FILE_READ;

// Table name (Windows-1252 text); "unknown language" out of 0 to 23.
std::string programLanguageName(int language);
// Two-letter prefix; "??" out of 0 to 23.
std::string programLanguagePrefix(int language);
std::string programLanguagePrefix();
// The start-up language; reads "Language.ini" on the first call.
int32_t programLanguageNumber();
// Reads "Language.ini" once per run and loads the language's strings; true
// when the file named a known language, or when it had been read before.
bool ReadLanguageIni();
// True when a LANGUAGE line named a known language; sets JV_LANGUAGE_NUMBER
// and XLanguage (0 when the language is not installed).
bool ReadLanguageIniFile(const std::string& path);
// Replaces "Language.ini" with the language's table name; false when it
// cannot be written.
bool WriteLanguageIni(int language);
bool WriteLanguageIniFile(const std::string& path, int language);

// "Courier New" for fixed pitch, else the language's default font (that of
// language 0 out of range).
std::string programLanguageFontName(int language, bool fixedPitch);
std::string programLanguageFontName(bool fixedPitch);
// "System" for languages 3 and 10, "Arial" for the others.
std::string programLanguageArialFontName(int language);
std::string programLanguageArialFontName();
// The Windows character set (0 for Western and out of range).
int programLanguageCharset(int language);
int programLanguageCharset();
// The letter in file names: 64 + number; for 0 "E", or "" when
// emptyForEnglish; "" out of range.
std::string programLanguageChar(int language, bool emptyForEnglish);
std::string programLanguageChar(bool emptyForEnglish);
// The current language needs the Asian layout (3, 10, 11, 12, 18, 22).
bool programLanguageAsian();
// The code page of the current language's texts (1252 out of range).
uint32_t fcpCodePage();
uint32_t stringResCodePageID();
// The platform letter in per-platform file names.
std::string jvOSprefix();

// True for 0; otherwise when the language's string module and both second
// string tables exist.
bool languageIsAvailable(int language);

// The shared multi-encoding string tool, made on first use.
TMEStringTool* initMEStringTools();
TMEStringTool* mestDef();
// The word-wrap parameter the current language wants (breaks at blanks and
// hyphens except in Asian languages).
bool LanguageWordWrapParam();

// Tests: forget the language read at start-up.
void ResetProgramLanguage();
