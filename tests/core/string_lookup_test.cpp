/*
 * Checks string lookup by number over table files that SetUp writes into a scratch data folder:
 * the program's table, a language table and the resource library's table. Lookups try the program
 * table, then the library table; numbers above 39906 go to a second table, whose function SetUp
 * replaces. The tests also cover length limits, code-page conversion at lookup time, the English
 * fallback, translator and hint markings, and the list of missing translations. Each test restores
 * the replaced function, language and code page, and resets the loaded tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/code_page.h"
#include "core/machine_state.h"
#include "core/res_file_bytes.h"
#include "core/scratch_folder.h"
#include "core/string_lookup.h"
#include "core/translator_tools.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Installed as the second table's lookup, so any text that begins "second N" shows that number N
// was answered there.
std::string SecondTable(int32_t number) {
    return "second " + std::to_string(number);
}

// String tables of our own in a data folder of the test's own: the program's
// table, a Japanese table (letter J) and the resource library's table.
class StringLookup : public ScratchFolder {
  protected:
    // JAMVERA_HOME holds the marker files some tests write, and JAMVERA_DATA_DIR holds the tables.
    // The library table's entry 1 is hidden by the program table's entry 1 unless the program
    // table is missing. ResetProgramStrings makes the next lookup read these new files.
    void SetUp() override {
        ScratchFolder::SetUp();
        SetEnv("JAMVERA_HOME", Path("home"));
        SetEnv("JAMVERA_DATA_DIR", Path("shipped"));
        std::filesystem::create_directories(Path("home"));
        WriteTable("shipped/mystring.res", {{1, u"Hello"},
                                            {500, u"OK"},
                                            {705, u"OK"},
                                            {9000, u"Nine"},
                                            {9001, u"Caf\u00e9"},
                                            {10500, u"Tempo"},
                                            {12000, u"Click here"},
                                            {39906, u"Last of the first table"},
                                            {100, std::u16string(300, u'x')}});
        WriteTable("shipped/libx64/jvbwJ.res", {{1, u"Konnichiwa"}, {500, u""}});
        WriteTable("shipped/libx64/jvwres2.res", {{7, u"From the library"}, {1, u"Shadowed"}});
        savedSecond_ = SecondStringTableText;
        SecondStringTableText = &SecondTable;
        savedLanguage_ = XLanguage;
        savedCodePage_ = CodePage;
        XLanguage = 0;
        ResetProgramStrings();
    }
    void TearDown() override {
        ResetProgramStrings();
        SecondStringTableText = savedSecond_;
        XLanguage = savedLanguage_;
        CodePage = savedCodePage_;
        ScratchFolder::TearDown();
    }
    void WriteTable(const std::string& name, const std::map<int, std::u16string>& strings) {
        const auto bytes = resfile::ResFile(strings);
        Write(name, std::string(bytes.begin(), bytes.end()));
    }
    // LoadProgramStrings may change XLanguage back to 0 when the language's table cannot be used,
    // so tests read XLanguage after Start.
    void Start(int language) {
        XLanguage = language;
        LoadProgramStrings();
    }

    // The values SetUp replaces, kept here so TearDown can put them back.
    std::string (*savedSecond_)(int32_t) = nullptr;
    int savedLanguage_ = 0;
    int32_t savedCodePage_ = 0;
};

// Each number is looked up through both SR80 and srU8, and the two must agree. Number 7 comes from
// the library, 2 from neither table, and 39907 is the first number sent to the second table. With
// 16 bits, 65537 is taken as 65537 & 0xFFFF = 1.
TEST_F(StringLookup, EnglishLookupsByNumber) {
    Start(0);
    const struct {
        int32_t number;
        std::string text;
    } cases[] = {
        {1, "Hello"},
        {7, "From the library"},  // the program's table lacks it
        {2, ""},                  // nowhere
        {39906, "Last of the first table"},
        {39907, "second 39907"},  // the second table begins
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SR80(c.number), c.text) << c.number;
        EXPECT_EQ(srU8(c.number), c.text) << c.number;
    }
    EXPECT_EQ(Ss80(39907), "") << "never the second table";
    EXPECT_EQ(SR(65536 + 1, 0), "Hello") << "numbers travel as 16 bits";
    EXPECT_EQ(EnglishSR(7), "From the library");
}

// Texts are converted from UTF-16 when they are looked up, not when the table is read, so the same
// entry gives 0xE9 under code page 1252 and 0x82 under code page 437.
TEST_F(StringLookup, TextsInTheSystemCodePageOfTheMoment) {
    Start(0);
    CodePage = 1252;
    EXPECT_EQ(SR80(9001), "Caf\xe9");
    CodePage = 437;  // start-up picks the code page after the tables are read
    EXPECT_EQ(SR80(9001), "Caf\x82");
}

// Each of these lookup kinds loads the tables on demand after a reset. ForeignSR returns empty
// while the language is English.
TEST_F(StringLookup, TablesLoadOnTheFirstLookupOfAnyKind) {
    EXPECT_EQ(EnglishSR(1), "Hello");
    ResetProgramStrings();
    EXPECT_EQ(ForeignSR(1), "");
    EXPECT_EQ(DirectSR(1, 0), "Hello");
    ResetProgramStrings();
    EXPECT_EQ(SR80(7), "From the library");
}

// SR cuts to 80 characters by default and to no more than 255 when asked for 300. CR stops at 248
// even when its buffer size is given as 1000, XR80 gives 245 and GR240 gives 248.
TEST_F(StringLookup, LengthLimits) {
    Start(0);
    EXPECT_EQ(SR(100, 0).size(), 80u);
    EXPECT_EQ(SR(100, 300).size(), 255u);
    EXPECT_EQ(SR(100, 10), std::string(10, 'x'));
    char buffer[300];
    EXPECT_EQ(std::strlen(CR(100, buffer, 1000)), 248u);
    EXPECT_EQ(std::strlen(XR80(100)), 245u);
    EXPECT_EQ(std::strlen(GR240(100)), 248u);
    EXPECT_STREQ(GR(1, 0), "Hello");
    EXPECT_EQ(DirectSR(100, 0).size(), 80u);
}

// GR240 hands out pointers into a ring of 13 buffers, so a result stays valid through twelve more
// calls and the fourteenth call returns the first pointer again.
TEST_F(StringLookup, Gr240KeepsThirteenResults) {
    Start(0);
    std::set<const char*> buffers;
    const char* first = GR240(1);
    buffers.insert(first);
    for (int i = 0; i < 12; ++i)
        buffers.insert(GR240(500));
    EXPECT_EQ(buffers.size(), 13u);
    EXPECT_STREQ(first, "Hello") << "still valid after twelve more calls";
    EXPECT_EQ(GR240(500), first) << "the fourteenth result reuses the first buffer";
}

// Language 10 reads jvbwJ.res. ForeignSR answers from the language table alone, with no fallback,
// so an empty translation comes back empty. EnglishSR and DirectSR with 0 ignore the language.
TEST_F(StringLookup, LanguageTableWithEnglishFallBack) {
    Start(10);
    EXPECT_EQ(XLanguage, 10);
    EXPECT_EQ(SR80(1), "Konnichiwa");
    EXPECT_EQ(SR80(500), "OK") << "an empty translation falls back to English";
    EXPECT_EQ(SR80(7), "From the library");
    EXPECT_EQ(ForeignSR(1), "Konnichiwa");
    EXPECT_EQ(ForeignSR(500), "");
    EXPECT_EQ(EnglishSR(1), "Hello");
    EXPECT_EQ(DirectSR(1, 0), "Hello");
}

// When the language's table is missing, XLanguage is set to 0 for the rest of the run.
TEST_F(StringLookup, MissingLanguageFileMeansEnglishForTheRun) {
    Start(2);  // no jvbwB.res
    EXPECT_EQ(XLanguage, 0);
    EXPECT_EQ(SR80(1), "Hello");
    EXPECT_EQ(ForeignSR(1), "");
}

// Even with a jvbwN.res present, language 14 keeps English texts under code page 1252, while
// XLanguage itself stays 14.
TEST_F(StringLookup, JapaneseTableOfLanguage14NeedsTheJapaneseCodePage) {
    WriteTable("shipped/libx64/jvbwN.res", {{1, u"Nihongo"}});
    CodePage = 1252;
    Start(14);
    EXPECT_EQ(XLanguage, 14);
    EXPECT_EQ(SR80(1), "Hello");
}

// ASTERIX.YES in the home folder turns on StringDebug. The number and an asterisk overwrite the
// start of the text, at most six characters and never past its end. For example "Hello" becomes
// "1*llo", and "OK" takes only "50" of "500*". A missing number shows "N*" only from 10000 up.
TEST_F(StringLookup, TranslatorsSeeNumbers) {
    Write("home/ASTERIX.YES", "");
    Start(0);
    EXPECT_TRUE(StringDebug);
    const struct {
        int32_t number;
        std::string text;
    } cases[] = {
        {12345, "12345*"},      // missing, 10000 and up
        {2, ""},                // missing, below 10000
        {500, "50"},            // the marking stops at the end of the text
        {12000, "12000*here"},  // six characters at most
        {1, "1*llo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SR80(c.number), c.text) << c.number;
    EXPECT_EQ(EnglishSR(1), "Hello") << "English texts are never marked";
}

// HINTNUM.TXT marks texts by number without turning on StringDebug: 10500 shows its number in
// place of the text, while 9000 keeps its text.
TEST_F(StringLookup, HintNumbersMarkOnlyHelpTexts) {
    Write("home/HINTNUM.TXT", "");
    Start(0);
    EXPECT_TRUE(ShowHelpIDNums);
    EXPECT_FALSE(StringDebug);
    EXPECT_EQ(SR80(10500), "10500");
    EXPECT_EQ(SR80(9000), "Nine");
    EXPECT_EQ(SR80(12345), "12345*") << "a missing hint shows its number";
}

// Without the program table, the library's entry 1, normally hidden, answers.
TEST_F(StringLookup, MissingProgramTableGivesEmptyTexts) {
    std::filesystem::remove(Path("shipped/mystring.res"));
    Start(0);
    EXPECT_EQ(SR80(1), "Shadowed") << "the library still answers";
    EXPECT_EQ(SR80(500), "");
}

// The English numbers up to 32500 are 1, 7, 100, 500, 705, 9000, 9001, 10500 and 12000. Only 1 has
// a non-empty translation, which leaves 8 missing, with 500 counted because its translation is
// empty. Each missing line is the number followed by the quoted text, cut to 255 characters. The
// first seven lines are a header.
TEST_F(StringLookup, MissingStringsOfTheLanguage) {
    Start(10);
    int count = 0;
    const std::vector<std::string> lines = MissingStringLines(count);
    // English texts up to 32500 that the Japanese table lacks; 1 is translated.
    const std::vector<std::string> missing(lines.begin() + 7, lines.end());
    ASSERT_EQ(missing.size(), 8u);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(missing[0], "7,\"From the library\"");
    EXPECT_EQ(missing[1], "100,\"" + std::string(255, 'x') + "\"");
    EXPECT_EQ(missing[2], "500,\"OK\"");
    EXPECT_EQ(missing[7], "12000,\"Click here\"");
    EXPECT_EQ(lines[4],
              "IMPORTANT: IGNORE strings higher than 32,500, they do not need to be translated");
}

}  // namespace
