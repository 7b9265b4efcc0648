/*
 * Answers questions about the program language by comparing the shared XLanguage number with fixed
 * codes. It also derives from that number the letter used in file names, the font and character
 * set for the language's script, and the fallback interface font.
 */
#include "core/program_language.h"

#include "core/code_page.h"
#include "core/language_table.h"
#include "core/machine_state.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

bool English() {
    return XLanguage == 0 || XLanguage >= 27;
}

bool Japanese() {
    return XLanguage == 10 || XLanguage == 14;
}

bool Chinese() {
    return XLanguage == 3 || XLanguage == 12;
}

bool Russian() {
    return XLanguage == 18;
}

bool Polish() {
    return XLanguage == 20;
}

bool JapaneseWindows() {
    return SystemAnsiCodePage() == 932;
}

bool UsingStringRes() {
    return XLanguage != 0;
}

std::string XLanguageFileChar() {
    return XLanguage == 0 ? std::string() : std::string(1, static_cast<char>(64 + XLanguage));
}

std::string AsianFontName() {
    return programLanguageFontName(false).substr(0, 255);
}

int AsianCharSet() {
    // The mask keeps the character set within 0 to 255; for example 0x1FE gives 0xFE.
    return programLanguageCharset() & 0xFF;
}

std::string ArialOrTahoma() {
    return gTahomaFound ? "Tahoma" : "Arial";
}
