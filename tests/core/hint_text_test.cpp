/*
 * Tests hint text shaping. FormatHint keeps only the first line unless comprehensive hints are on,
 * and caps the length at 255. InsertCarriageReturns wraps at a width by moving whole words, splits
 * words longer than the width and turns '|' into '/' for most languages. formathint2 turns the
 * first literal backslash-n after the start into a carriage return.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/hint_text.h"
#include "core/machine_state.h"
#include "support/records_fixture.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Splits on '\n'; getline drops the line feeds themselves.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

using Hints = RecordsTest;

TEST_F(Hints, FirstLineOnlyUnlessComprehensive) {
    JVWI->ShowComprehensiveHints = false;
    EXPECT_EQ(FormatHint("Tempo\nThe speed of the song"), "Tempo");
    // A leading line feed makes the first line empty, so the text is kept whole.
    EXPECT_EQ(FormatHint("\nStarts with a line feed"), "\nStarts with a line feed");
    EXPECT_EQ(FormatHint("One line"), "One line");
    JVWI->ShowComprehensiveHints = true;
    EXPECT_EQ(FormatHint("Tempo\nThe speed"), "Tempo\nThe speed");
    EXPECT_EQ(ReadHint(kNoHint), "");
    // 400 characters come back as 255.
    EXPECT_EQ(FormatHint(std::string(400, 'a')).size(), 255u);
}

TEST_F(Hints, WordsMoveWholeToTheNextLine) {
    std::string text;
    // Builds "word word ..." and cuts it to 69 characters, so one break is needed at width 60.
    while (text.size() < 70)
        text += text.empty() ? "word" : " word";
    text.resize(69);  // "word word ... wo"
    const std::string wrapped = InsertCarriageReturns(text, 60);
    const std::vector<std::string> lines = Lines(wrapped);
    ASSERT_EQ(lines.size(), 2u) << wrapped;
    EXPECT_LT(lines[0].size(), 60u);
    // The first line is as long as it can be: its next word would not fit.
    const size_t nextWord = lines[1].find(' ');
    EXPECT_GE(lines[0].size() + 1 + (nextWord == std::string::npos ? lines[1].size() : nextWord),
              59u);
    EXPECT_EQ(lines[0] + " " + lines[1], text) << "only the blank at the break is dropped";
}

TEST_F(Hints, LongWordsAreBrokenAtTheWidth) {
    const std::string word(130, 'w');
    // Each continuation line starts with a blank: 130 splits as 60, 60 and 10.
    EXPECT_EQ(InsertCarriageReturns(word, 60),
              std::string(60, 'w') + "\n " + std::string(60, 'w') + "\n " + std::string(10, 'w'));
}

TEST_F(Hints, BarsBecomeSlashesExceptInAsianLanguages) {
    EXPECT_EQ(InsertCarriageReturns("Bass|Drums", 60), "Bass/Drums");
    EXPECT_EQ(InsertCarriageReturns("", 60), "");
    // For these language numbers '|' stays and the 111-character text also comes back unwrapped.
    // XLanguage is global, so it is reset to 0 afterwards.
    for (int language : {3, 10, 12, 14}) {
        XLanguage = language;
        EXPECT_EQ(InsertCarriageReturns("Bass|Drums " + std::string(100, 'x'), 60),
                  "Bass|Drums " + std::string(100, 'x'))
            << language;
    }
    XLanguage = 0;
}

TEST_F(Hints, SecondFormMakesTheFirstBackslashNACarriageReturn) {
    JVWI->ShowComprehensiveHints = false;
    EXPECT_EQ(formathint2("Play\\nfrom here"), "Play\rfrom here");
    // A backslash-n at the very start is not replaced, and after one replacement later ones stay
    // as they are.
    EXPECT_EQ(formathint2("\\nPlay"), "\\nPlay");
    EXPECT_EQ(formathint2("a\\nb\\nc"), "a\rb\\nc");
}

}  // namespace
