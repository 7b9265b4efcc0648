// The translated long name, memo and example of a style.
#include "song/style_translations.h"

#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "tests/song/record_fixture.h"

namespace {

using StyleTranslations = SongTest;

TEST_F(StyleTranslations, SplitsTheTextAtItsSeparators) {
    const struct {
        const char* text;
        const char* longname;
        const char* memo;
        const char* example;
    } cases[] = {
        {"@12\\Jazz Swing^A light swing*Autumn Leaves", "Jazz Swing", "A light swing",
         "Autumn Leaves"},
        {"@\\Only a name", "Only a name", "old memo", "old example"},
        {"@\\Name^Memo", "Name", "Memo", "old example"},
        {"@\\^*", "old name", "old memo", "old example"},  // empty parts change nothing
        {"@no separators", "old name", "old memo", "old example"},
        {"@\\Name*not a memo^x", "Name*not a memo", "x", "old example"},
    };
    // After the first backslash, "^" starts the memo and "*" the example. A "*" ahead of the "^"
    // stays in the name, and an empty part or a text without a backslash leaves the old field.
    for (const auto& c : cases) {
        // The record is rebuilt for each case, so a field still holding its old text shows a part
        // that was not set.
        StyleInfoTexts record{"old name", "old memo", "old example"};
        SplitTranslatedStyleText(c.text, record);
        EXPECT_EQ(record.longname, c.longname) << c.text;
        EXPECT_EQ(record.memo, c.memo) << c.text;
        EXPECT_EQ(record.Example, c.example) << c.text;
    }
}

TEST_F(StyleTranslations, NumbersAndLanguages) {
    EXPECT_EQ(GetSr80StyleStringWithSR80INDEX(39906), "");
    EXPECT_EQ(GetSr80StyleStringWithSR80INDEX(17999), "");
    EXPECT_EQ(GetSr80StyleStringWithSR80INDEX(41228), "");  // a text without "@"
    NewVar3->SR80StringNum[5] = 41228;
    // Style numbers are looked up in SR80StringNum; 8000 and -1 give 0.
    EXPECT_EQ(findSr80IndexForStyle(5), 41228);
    EXPECT_EQ(findSr80IndexForStyle(8000), 0);
    EXPECT_EQ(findSr80IndexForStyle(-1), 0);

    StyleInfoTexts record{"name", "memo", "example"};
    XLanguage = 0;
    // Language 0 returns true without touching the record; language 10 with no translated text
    // returns false and leaves the record unchanged.
    EXPECT_TRUE(TranslateStyleInfo(41228, record));  // English: nothing to do
    EXPECT_EQ(GetSr80StyleString(5), "");
    XLanguage = 10;
    EXPECT_FALSE(TranslateStyleInfo(41228, record));  // no translated text
    EXPECT_EQ(record.longname, "name");
    // XLanguage is put back to 0 for other tests.
    XLanguage = 0;
}

}  // namespace
