/*
 * Checks the language predicates and the file letter derived from the global XLanguage, and the
 * font and Japanese-system answers derived from gTahomaFound and CodePage. Each test saves the
 * globals it changes and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/machine_state.h"
#include "core/program_language.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

TEST(ProgramLanguage, PredicatesByLanguageNumber) {
    const struct {
        int language;
        bool english, japanese, chinese, russian, polish, stringRes;
        std::string letter;
    } cases[] = {
        {0, true, false, false, false, false, false, ""},
        {3, false, false, true, false, false, true, "C"},
        {5, false, false, false, false, false, true, "E"},  // "English" is a translation
        {10, false, true, false, false, false, true, "J"},
        {12, false, false, true, false, false, true, "L"},
        {14, false, true, false, false, false, true, "N"},
        {18, false, false, false, true, false, true, "R"},
        {20, false, false, false, false, true, true, "T"},
        {30, true, false, false, false, false, true, "^"},
    };
    // The rows show that 12 counts as Chinese like 3, and 14 as Japanese like 10. Only 0 gives an
    // empty letter and no string resources, while 30 counts as English again yet uses string
    // resources.
    const int saved = XLanguage;
    for (const auto& c : cases) {
        XLanguage = c.language;
        EXPECT_EQ(English(), c.english) << c.language;
        EXPECT_EQ(Japanese(), c.japanese) << c.language;
        EXPECT_EQ(Chinese(), c.chinese) << c.language;
        EXPECT_EQ(Russian(), c.russian) << c.language;
        EXPECT_EQ(Polish(), c.polish) << c.language;
        EXPECT_EQ(UsingStringRes(), c.stringRes) << c.language;
        EXPECT_EQ(XLanguageFileChar(), c.letter) << c.language;
    }
    XLanguage = saved;
}

TEST(ProgramLanguage, FontChoices) {
    const bool saved = gTahomaFound;
    gTahomaFound = true;
    // ArialOrTahoma answers from gTahomaFound alone.
    EXPECT_EQ(ArialOrTahoma(), "Tahoma");
    gTahomaFound = false;
    EXPECT_EQ(ArialOrTahoma(), "Arial");
    gTahomaFound = saved;
    const int32_t savedPage = CodePage;
    CodePage = 932;
    // JapaneseWindows answers from CodePage: true for 932 and false for 1252.
    EXPECT_TRUE(JapaneseWindows());
    CodePage = 1252;
    EXPECT_FALSE(JapaneseWindows());
    CodePage = savedPage;
}

}  // namespace
