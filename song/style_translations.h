// The translated long name, memo and example of a style for an interface
// language other than English, from the string table: a text "@...\long
// name^memo*example" per style, numbered by NewVar3.SR80StringNum.
#pragma once

#include <cstdint>
#include <string>

// The string number of a style index 0..7999; 0 for none.
int32_t findSr80IndexForStyle(int32_t styleIndex);
// The translated style text of a string number, or empty.
std::string GetSr80StyleStringWithSR80INDEX(int32_t stringNumber);
// The translated style text of a style; empty in English.
std::string GetSr80StyleString(int32_t styleIndex);

struct StyleInfoTexts {
    std::string longname, memo, Example;
};
// Replaces the texts that the translation has; false only when the string
// number has no text. In English nothing changes.
bool TranslateStyleInfo(int32_t stringNumber, StyleInfoTexts& record);
// Puts the parts of a translated text "...\\long name^memo*example" that are
// not empty into the record.
void SplitTranslatedStyleText(const std::string& text, StyleInfoTexts& record);
