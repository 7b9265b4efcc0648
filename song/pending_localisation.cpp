/*
 * Every language query answers 0 or false. LanguageFontsOf gives empty names and zero heights,
 * which keep the system fonts, and the translate calls change nothing.
 */
#include "song/pending_localisation.h"

uint8_t ProgramLanguageNumber() {
    return 0;
}

bool IsDBCSLeadByte(uint8_t) {
    return false;
}

void SetLanguageFontDefault(int32_t, const std::string&, int32_t, bool) {}

bool LanguageIsJapaneseOrChinese() {
    return false;
}

LanguageFonts LanguageFontsOf(uint8_t) {
    return {};
}

void TranslateDragDropDialog(QObject*) {}

void TIPSTranslate(QObject*) {}

void AddOnTranslate(QObject*) {}
