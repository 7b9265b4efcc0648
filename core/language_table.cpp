/*
 * Maps language numbers 0..23 through kLanguages to a name, file prefix, code page, charset and
 * Asian flag, with parallel default-font tables indexed the same way. The language comes from a
 * "Language=name" line of the ini file, which is read at most once until ResetProgramLanguage.
 * Reading sets JV_LANGUAGE_NUMBER and XLanguage, and the accessors without a language argument
 * then use XLanguage. Out-of-range numbers fall back to row 0 or to placeholder values.
 */
#include "core/language_table.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/code_page.h"
#include "core/code_page_tool.h"
#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/machine_state.h"
#include "core/string_lookup.h"

namespace fs = std::filesystem;

int32_t JV_LANGUAGE_NUMBER = 0;
// Non-zero once ReadLanguageIni has tried the file, whether or not it was found.
uint8_t LANGUAGE_INI_FILE_READ = 0;

namespace {

constexpr int DEFAULT_CHARSET_ENUM = 0;

struct LanguageRow {
    const char* name;  // Windows-1252
    const char* prefix;
    uint32_t codePage;
    int charset;
    bool asian;
};

// The row index is the language number. Rows 2, 13 and 14 share the name "unknown language", so a
// lookup by that name always lands on 2.
const LanguageRow kLanguages[kLanguageCount] = {
    {"USA English", "EN", 1252, DEFAULT_CHARSET_ENUM, false},
    {"Arabic", "AR", 65001, DEFAULT_CHARSET_ENUM, false},
    {"unknown language", "??", 65001, DEFAULT_CHARSET_ENUM, false},
    {"Chinese Traditional", "TC", 950, 136, true},
    {"Danish", "DA", 1252, DEFAULT_CHARSET_ENUM, false},
    {"English", "EN", 1252, DEFAULT_CHARSET_ENUM, false},
    {"French", "FR", 1252, DEFAULT_CHARSET_ENUM, false},
    {"German", "DE", 1252, DEFAULT_CHARSET_ENUM, false},
    {"Finish", "FI", 65001, DEFAULT_CHARSET_ENUM, false},
    {"Italian", "IT", 1252, DEFAULT_CHARSET_ENUM, false},
    {"Japanese", "JP", 932, 128, true},
    {"Korean", "KO", 949, 129, true},
    {"Chinese Simplified", "SC", 936, 134, true},
    {"unknown language", "??", 65001, DEFAULT_CHARSET_ENUM, false},
    {"unknown language", "??", 65001, DEFAULT_CHARSET_ENUM, false},
    {"Norwegian", "NO", 65001, DEFAULT_CHARSET_ENUM, false},
    {"Portugu\xEAs", "PT", 1252, DEFAULT_CHARSET_ENUM, false},
    {"Hindi", "HI", 65001, DEFAULT_CHARSET_ENUM, false},
    {"Russian", "RU", 1251, 204, true},
    {"Spanish", "ES", 1252, DEFAULT_CHARSET_ENUM, false},
    {"Polish", "PL", 1250, 238, false},
    {"Dutch", "NL", 1252, DEFAULT_CHARSET_ENUM, false},
    {"Vietnamese", "VN", 65001, DEFAULT_CHARSET_ENUM, true},
    {"Swedish", "SV", 1252, DEFAULT_CHARSET_ENUM, false},
};

constexpr const char* kUnknownLanguage = "unknown language";

bool InRange(int language) {
    return language >= 0 && language < kLanguageCount;
}

// Upper case of Windows-1252 text: ASCII and the accented Latin letters.
std::string Upper1252(std::string text) {
    // Applied to both sides of every comparison, so case does not matter: "language=german"
    // selects German (7).
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)
            c = static_cast<char>(b - 0x10);
        else if (b == 0xFF)
            c = static_cast<char>(0x9F);
    }
    return text;
}

// A file written on this system may hold the name in UTF-8.
std::string As1252(const std::string& text) {
    // Only text holding a byte of 0x80 or above can differ. Valid UTF-8 is converted to code page
    // 1252, so a UTF-8 form of row 16's name matches it; anything else is compared as it stands.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return IsValidUtf8(text) ? EncodeCodePage(Utf8ToUtf16(text), 1252) : text;
    return text;
}

// The number whose upper-cased name equals the upper-cased value; -1 when none.
int LanguageNamed(const std::string& value) {
    const std::string wanted = Upper1252(As1252(value));
    for (int n = 0; n < kLanguageCount; ++n)
        if (Upper1252(kLanguages[n].name) == wanted)
            return n;
    return -1;
}

bool FileFound(const std::string& path) {
    const fs::path p(path);
    // Looks the file name up in its folder through FindNameInFolder rather than testing the whole
    // path.
    return FindNameInFolder(p.parent_path(), p.filename().string()).has_value();
}

std::unique_ptr<TMEStringTool>& TheStringTool() {
    // Created on demand by initMEStringTools and dropped by ResetProgramLanguage.
    static std::unique_ptr<TMEStringTool> tool;
    return tool;
}

}  // namespace

const char* const kDEFAULT_FONT_NAME1[kLanguageCount] = {
    "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "AR MingtiM BIG-5", "MS Sans Serif",
    "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif",    "MS Sans Serif",
    "MSP Gothic",    "MS Sans Serif", "AR MingtiM GB", "MS Sans Serif",    "MS Sans Serif",
    "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif",    "MS Sans Serif",
    "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif"};
const int kDEFAULT_FONT_HEIGHT1[kLanguageCount] = {-12, -12, -12, -13, -12, -12, -12, -12,
                                                   -12, -12, -13, -12, -13, -12, -12, -12,
                                                   -12, -12, -11, -12, -12, -12, -12, -12};
const char* const kDEFAULT_FONT_NAME2[kLanguageCount] = {
    "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "AR MingtiM BIG-5", "MS Sans Serif",
    "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif",    "MS Sans Serif",
    "MSP Gothic",    "MS Sans Serif", "AR MingtiM GB", "MS Sans Serif",    "MS Sans Serif",
    "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif",    "MS Sans Serif",
    "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif"};
const int kDEFAULT_FONT_HEIGHT2[kLanguageCount] = {-12, -12, -12, -13, -12, -12, -12, -12,
                                                   -12, -12, -13, -12, -13, -12, -12, -12,
                                                   -12, -12, -11, -12, -12, -12, -12, -12};

std::string programLanguageName(int language) {
    return InRange(language) ? kLanguages[language].name : kUnknownLanguage;
}

std::string programLanguagePrefix(int language) {
    return InRange(language) ? kLanguages[language].prefix : "??";
}

std::string programLanguagePrefix() {
    return programLanguagePrefix(XLanguage);
}

int32_t programLanguageNumber() {
    ReadLanguageIni();
    return JV_LANGUAGE_NUMBER;
}

bool ReadLanguageIni() {
    if (LANGUAGE_INI_FILE_READ != 0)
        return true;
    // Set before reading, so a later call returns true even when the file was missing or named no
    // known language.
    LANGUAGE_INI_FILE_READ = 1;
    const bool known = ReadLanguageIniFile(languageIni());
    // Runs once per read, after the file, if it was readable, has set XLanguage.
    LoadLanguageDLL();
    return known;
}

bool ReadLanguageIniFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file leaves JV_LANGUAGE_NUMBER and XLanguage as they were.
    if (!in)
        return false;
    bool matched = false;
    std::string line;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF files so that the value compares exactly.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (line.size() < 3 || equals == std::string::npos)
            continue;
        // Neither key nor value is trimmed: "Language = French" is skipped because its key is
        // "LANGUAGE ".
        if (Upper1252(line.substr(0, equals)) != "LANGUAGE")
            continue;
        // Every matching line is read, so the last known name wins.
        if (const int n = LanguageNamed(line.substr(equals + 1)); n >= 0) {
            JV_LANGUAGE_NUMBER = n;
            matched = true;
        }
    }
    // A name whose files are missing resets the number to 0, yet the function still returns true
    // because a name matched.
    if (!matched || !languageIsAvailable(JV_LANGUAGE_NUMBER))
        JV_LANGUAGE_NUMBER = 0;
    XLanguage = JV_LANGUAGE_NUMBER;
    return matched;
}

bool WriteLanguageIni(int language) {
    return WriteLanguageIniFile(languageIni(), language);
}

bool WriteLanguageIniFile(const std::string& path, int language) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // An out-of-range language writes "unknown language", which reads back as 2.
    out << "Language=" << programLanguageName(language);
    out.close();
    // True when no write or close failed on the stream.
    return static_cast<bool>(out);
}

std::string programLanguageFontName(int language, bool fixedPitch) {
    if (fixedPitch)
        return "Courier New";
    return kDEFAULT_FONT_NAME1[InRange(language) ? language : 0];
}

std::string programLanguageFontName(bool fixedPitch) {
    return programLanguageFontName(XLanguage, fixedPitch);
}

std::string programLanguageArialFontName(int language) {
    // Languages 3 and 10 use "System"; every other number, out-of-range ones included, gets
    // "Arial".
    return language == 3 || language == 10 ? "System" : "Arial";
}

std::string programLanguageArialFontName() {
    return programLanguageArialFontName(XLanguage);
}

int programLanguageCharset(int language) {
    return InRange(language) ? kLanguages[language].charset : DEFAULT_CHARSET_ENUM;
}

int programLanguageCharset() {
    return programLanguageCharset(XLanguage);
}

std::string programLanguageChar(int language, bool emptyForEnglish) {
    if (language == 0)
        return emptyForEnglish ? "" : "E";
    if (language < 0 || language > 26)
        return "";
    // 64 + language gives the upper-case letter: 6 gives 'F' and 10 gives 'J'. Numbers 24..26 also
    // give letters, though kLanguages has no row for them.
    return std::string(1, static_cast<char>(64 + language));
}

std::string programLanguageChar(bool emptyForEnglish) {
    return programLanguageChar(XLanguage, emptyForEnglish);
}

bool programLanguageAsian() {
    return InRange(XLanguage) && kLanguages[XLanguage].asian;
}

uint32_t fcpCodePage() {
    return InRange(XLanguage) ? kLanguages[XLanguage].codePage : 1252;
}

uint32_t stringResCodePageID() {
    return fcpCodePage();
}

std::string jvOSprefix() {
    return "W";
}

bool languageIsAvailable(int language) {
    if (language == 0)
        return true;
    if (language < 0 || language > 26)
        return false;
    const auto n = static_cast<uint8_t>(language);
    // All three files must be found; language 0 needs none.
    return FileFound(LanguageModuleFile(language)) && FileFound(languageResOSpath(n)) &&
           FileFound(languageResXpath(n));
}

bool LanguageWordWrapParam() {
    return !programLanguageAsian();
}

TMEStringTool* initMEStringTools() {
    std::unique_ptr<TMEStringTool>& tool = TheStringTool();
    if (!tool) {
        tool = std::make_unique<TMEStringTool>();
        tool->setSystemCodePage();
        // The word-wrap setting is fixed from the language at creation time; a language change
        // takes effect only after ResetProgramLanguage drops the tool.
        tool->setWordWrapParam(LanguageWordWrapParam());
    }
    return tool.get();
}

TMEStringTool* mestDef() {
    return initMEStringTools();
}

void ResetProgramLanguage() {
    JV_LANGUAGE_NUMBER = 0;
    LANGUAGE_INI_FILE_READ = 0;
    // XLanguage keeps its value; the next ReadLanguageIni reads the file again, and the next
    // initMEStringTools builds a new tool.
    TheStringTool().reset();
}
