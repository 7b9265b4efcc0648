// Stand-ins for the services of the application shell and main window that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

// The name of a program language in the language list.
std::string programLanguageName(int language);

// The default font of the program language; "Courier New" for fixed pitch.
std::string programLanguageFontName(bool fixedPitch);

// The Windows character set of the program language (0 for Western).
int programLanguageCharset();
