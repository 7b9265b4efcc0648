/*
 * Tests the per-language table and how the program language is chosen. Name, prefix, letter, font,
 * charset, code page and the Asian flag come by number. Code page and Asian flag follow the global
 * XLanguage. LanguageIni points the home and data folders into a scratch folder. It then checks
 * that Language.ini picks a language only when its string module and both tables are installed,
 * and that the choice is read once per run.
 */
#include "core/language_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/code_page_tool.h"
#include "core/files/folder_locations.h"
#include "core/machine_state.h"
#include "core/string_lookup.h"
#include "scratch_folder.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Rows 24 and -1 are outside the table and get the defaults. Only 24 gets a letter, "X".
TEST(LanguageTable, RowsAndOutOfRangeAnswers) {
    const struct {
        int n;
        std::string name, prefix, letter, font;
        int charset;
        uint32_t codePage;
        bool asian;
    } rows[] = {
        {0, "USA English", "EN", "E", "MS Sans Serif", 0, 1252, false},
        {3, "Chinese Traditional", "TC", "C", "AR MingtiM BIG-5", 136, 950, true},
        {7, "German", "DE", "G", "MS Sans Serif", 0, 1252, false},
        {8, "Finish", "FI", "H", "MS Sans Serif", 0, 65001, false},
        {10, "Japanese", "JP", "J", "MSP Gothic", 128, 932, true},
        {16, "Portugu\xEAs", "PT", "P", "MS Sans Serif", 0, 1252, false},
        {18, "Russian", "RU", "R", "MS Sans Serif", 204, 1251, true},
        {20, "Polish", "PL", "T", "MS Sans Serif", 238, 1250, false},
        {22, "Vietnamese", "VN", "V", "MS Sans Serif", 0, 65001, true},
        {23, "Swedish", "SV", "W", "MS Sans Serif", 0, 1252, false},
        // Out of range: the unknown name, "??", language 0's font and 1252.
        {24, "unknown language", "??", "X", "MS Sans Serif", 0, 1252, false},
        {-1, "unknown language", "??", "", "MS Sans Serif", 0, 1252, false},
    };
    const int saved = XLanguage;
    for (const auto& r : rows) {
        EXPECT_EQ(programLanguageName(r.n), r.name) << r.n;
        EXPECT_EQ(programLanguagePrefix(r.n), r.prefix) << r.n;
        EXPECT_EQ(programLanguageChar(r.n, false), r.letter) << r.n;
        EXPECT_EQ(programLanguageFontName(r.n, false), r.font) << r.n;
        // A true second argument always gives Courier New.
        EXPECT_EQ(programLanguageFontName(r.n, true), "Courier New") << r.n;
        EXPECT_EQ(programLanguageCharset(r.n), r.charset) << r.n;
        // Code page and the Asian flag read XLanguage, so it is set for each row and restored
        // after the loop.
        XLanguage = r.n;
        EXPECT_EQ(fcpCodePage(), r.codePage) << r.n;
        EXPECT_EQ(stringResCodePageID(), r.codePage) << r.n;
        EXPECT_EQ(programLanguageAsian(), r.asian) << r.n;
        EXPECT_EQ(programLanguagePrefix(), r.prefix) << r.n;
    }
    XLanguage = saved;
    // With a true second argument, language 0 has no letter.
    EXPECT_EQ(programLanguageChar(0, true), "");
    // Languages 3 and 10 use "System" where the others use Arial, as 12 shows.
    EXPECT_EQ(programLanguageArialFontName(3), "System");
    EXPECT_EQ(programLanguageArialFontName(10), "System");
    EXPECT_EQ(programLanguageArialFontName(12), "Arial");
    // The two default font tables agree for every language.
    for (int n = 0; n < kLanguageCount; ++n) {
        EXPECT_STREQ(kDEFAULT_FONT_NAME1[n], kDEFAULT_FONT_NAME2[n]);
        EXPECT_EQ(kDEFAULT_FONT_HEIGHT1[n], kDEFAULT_FONT_HEIGHT2[n]);
    }
    EXPECT_EQ(kDEFAULT_FONT_HEIGHT1[18], -11);
    EXPECT_EQ(kDEFAULT_FONT_HEIGHT1[10], -13);
}

class LanguageIni : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The environment points the home and data folders into the scratch folder.
        // ResetProgramLanguage makes the next query read Language.ini again.
        SetEnv("JAMVERA_HOME", Path("home"));
        SetEnv("JAMVERA_DATA_DIR", Path("data"));
        savedLanguage_ = XLanguage;
        ResetProgramLanguage();
    }
    void TearDown() override {
        XLanguage = savedLanguage_;
        ResetProgramLanguage();
        LoadLanguageDLL();  // drops a table a test made current
        ScratchFolder::TearDown();
    }
    // The string module and both second tables of the language.
    void Install(char letter) {
        // A language counts as available only with all three files, one module and two string
        // tables.
        const std::string l(1, letter);
        Write("data/libx64/jvbw" + l + ".res", "x");
        Write("data/jvstringsw" + l + ".res", "x");
        Write("data/jvstringsx" + l + ".res", "x");
    }
    int savedLanguage_ = 0;
};

TEST_F(LanguageIni, ReadingChoosesAnInstalledLanguage) {
    Install('F');  // French
    Install('G');  // German
    Install('P');  // Portugues
    const struct {
        std::string text;
        bool result;
        int language;
    } cases[] = {
        {"Language=German", true, 7},
        {"lAnGuAgE=gErMaN\r\n", true, 7},                // letter case does not matter
        {"Language = German", false, 0},                 // blanks belong to key and value
        {"Language=French\nLanguage=German", true, 7},   // the last match wins
        {"Language=German\nLanguage=Klingon", true, 7},  // a later miss undoes nothing
        {"Language=Danish", true, 0},                    // known, not installed
        {"Language=unknown language", true, 0},          // 2, whose files are missing
        {"Language=Portugu\xEAs", true, 16},             // Windows-1252
        {"Language=Portugu\xC3\xAAs", true, 16},         // UTF-8 from an editor here
        {"Language=PORTUGU\xCAS", true, 16},
        {"L=\nx\nLanguage", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        XLanguage = 99;
        const std::string path = Write("home/Preferences/Language.ini", c.text);
        EXPECT_EQ(ReadLanguageIniFile(path), c.result) << c.text;
        EXPECT_EQ(JV_LANGUAGE_NUMBER, c.language) << c.text;
        EXPECT_EQ(XLanguage, c.language) << c.text;
    }
    XLanguage = 5;
    // A missing file returns false and changes nothing.
    EXPECT_FALSE(ReadLanguageIniFile(Path("home/Preferences/missing.ini")));
    EXPECT_EQ(XLanguage, 5) << "a missing file changes nothing";
}

TEST_F(LanguageIni, UnknownLanguageIsAcceptedOnlyWithItsFiles) {
    const std::string path = Write("home/Preferences/Language.ini", "Language=unknown language");
    Install('B');
    // Language 2 is accepted once its files, under letter B, exist.
    EXPECT_TRUE(ReadLanguageIniFile(path));
    EXPECT_EQ(JV_LANGUAGE_NUMBER, 2);
}

TEST_F(LanguageIni, AvailabilityNeedsTheModuleAndBothTables) {
    // Language 0 needs no files, and numbers outside the table are never available.
    EXPECT_TRUE(languageIsAvailable(0));
    EXPECT_FALSE(languageIsAvailable(7));
    Write("data/libx64/jvbwG.res", "x");
    Write("data/jvstringswG.res", "x");
    EXPECT_FALSE(languageIsAvailable(7)) << "one second table is missing";
    Write("data/JVSTRINGSXG.RES", "x");
    EXPECT_TRUE(languageIsAvailable(7)) << "names match without regard to case";
    EXPECT_FALSE(languageIsAvailable(40));
    EXPECT_FALSE(languageIsAvailable(-3));
}

TEST_F(LanguageIni, WrittenChoiceIsReadAtTheNextStart) {
    Install('S');
    // The choice is written as "Language=<name>" with no line end. Language 19 is written as
    // Spanish, so the S files make it available.
    ASSERT_TRUE(WriteLanguageIni(19));
    EXPECT_EQ(Read(languageIni()), "Language=Spanish") << "no line end";
    ASSERT_TRUE(ReadLanguageIni());
    EXPECT_EQ(programLanguageNumber(), 19);
    // Read once per run: a new file waits for the next start.
    ASSERT_TRUE(WriteLanguageIni(0));
    EXPECT_EQ(programLanguageNumber(), 19);
    // After the reset the file is read again, and it now holds language 0.
    ResetProgramLanguage();
    EXPECT_EQ(programLanguageNumber(), 0);
}

TEST_F(LanguageIni, StringToolWrapsByTheLanguage) {
    // mestDef and initMEStringTools give the same object. Word wrap is off for language 10, and a
    // reset before switching to 7 lets the shared tool turn it on.
    XLanguage = 10;
    EXPECT_FALSE(mestDef()->getWordWrapParam()) << "Asian text breaks anywhere";
    EXPECT_EQ(mestDef(), initMEStringTools()) << "one shared tool";
    ResetProgramLanguage();
    XLanguage = 7;
    EXPECT_TRUE(mestDef()->getWordWrapParam());
}

}  // namespace
