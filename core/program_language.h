// Questions about the program language (XLanguage): which script it needs and
// whether its string table is in use.
#pragma once

#include <string>

// Language 0, or 27 and above (language 5, "English", counts as a translation).
bool English();
bool Japanese();  // 10, or 14
bool Chinese();   // 3 or 12
bool Russian();
bool Polish();
// The system's code page is the Japanese one (932).
bool JapaneseWindows();
// A language other than the program's own is chosen.
bool UsingStringRes();
// The letter of the language in file names: empty for language 0, else the
// character 64 + XLanguage (J for 10).
std::string XLanguageFileChar();
// The font that shows the program language's script, and its Windows
// character set (0 to 255).
std::string AsianFontName();
int AsianCharSet();
// "Tahoma" when that font is installed, else "Arial".
std::string ArialOrTahoma();
