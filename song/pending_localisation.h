// Stand-ins for the services of localisation that are called before it is built, under their final
// names: queries answer "none" and actions that would show or play something do nothing. The commit
// that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

uint8_t ProgramLanguageNumber();

bool IsDBCSLeadByte(uint8_t byte);

void SetLanguageFontDefault(int32_t which, const std::string& name, int32_t height, bool hasHeight);

bool LanguageIsJapaneseOrChinese();

// The two fonts of a language's windows (most controls; memos and list
// views), with platform heights (negative: character height in pixels). An
// empty name or a zero height keeps the system's own.
struct LanguageFonts {
    std::string name1;
    int32_t height1 = 0;
    std::string name2;
    int32_t height2 = 0;
    uint8_t charset = 1;
};
LanguageFonts LanguageFontsOf(uint8_t language);

// Translates the drag-and-drop settings dialog's texts to the program language.
class QObject;
void TranslateDragDropDialog(QObject* dialog);

// Translates the tips-of-the-day dialog's texts to the program language.
void TIPSTranslate(QObject* dialog);

// Translates the add-ons dialog's texts to the program language.
void AddOnTranslate(QObject* dialog);
