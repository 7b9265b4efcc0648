// Styles a song names that are not installed: the style-not-found lists
// (".NA" text files of rules NAME=SUB1,SUB2,... in the data folder), the
// search for an installed substitute, the default style of the preferences,
// and where an installed style file is.
//
// Style names come from song files and lists, so each is a bare file name,
// looked up without regard to case in the current folder, the program
// folder, its STYLES folder and the shipped styles; a name with a separator
// or ".." is never found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Checking mode (start-up checks every rule and reports the bad ones).
extern bool debugstylemode;

// True when the style file is installed.
bool StyleFound(std::string_view subSty);
// The path of the installed style file; empty when none (or an empty name).
std::string FullStyleName(std::string_view subSty);
// The name unchanged when it has a ".", else with ".STY" added.
std::string AddSTY(std::string_view s);

int32_t GetSizeOfStyleNotFoundFilesSize();
void LoadStyleNotFoundFiles();
// Forgets the loaded lists (tests, and after the data folder changed).
void ForgetStyleNotFoundFiles();

// The first installed substitute listed for the style (upper case, as in
// the rule); empty when none. `lastCandidate` becomes the last substitute
// of the first rule for the style.
std::string FindASubstituteStyleForThis(std::string_view name, std::string& lastCandidate,
                                        int maxLength);
std::string GetSubStyleName(std::string_view name, std::string& lastCandidate, int maxLength);

// 1 a similar style, 2 the default style, 0 nothing found (substitution on),
// -2 substitution off and no default. `theSubName` is the chosen style's
// path (at most maxLength characters) or empty.
int32_t SubstituteStyleName(std::string_view name, std::string& theSubName, int maxLength);
