// What the language dialogs offer and what a choice does: the installed
// languages, their list texts, switching the string tables at once and
// writing the choice for the next start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Language 0, then each of 1 to 26 whose string module is installed.
std::vector<uint8_t> LanguageDialogChoices();
// The table name for 0; else the native name, four blanks and the table name
// in parentheses. UTF-8, as the list shows it.
std::string LanguageDialogEntryText(uint8_t language);

// The code-built chooser's list: every installed language of the table and
// the start-up one.
std::vector<uint8_t> LanguageChooserChoices();
// " (USA English)" for 0; "Deutsch (German)" for the others. UTF-8.
std::string LanguageChooserEntryText(uint8_t language);

// The message shown after a change from oldLanguage to newLanguage, with
// the reboot text of the old language.
std::string LanguageChangedMessage(const std::string& oldRebootText, int oldLanguage,
                                   int newLanguage);
// Switches the string tables to the language, tells the user that the rest
// follows at the next start, and writes "Language.ini"; false (and nothing
// done) when it is the current language.
bool ChangeProgramLanguage(int language);

// The caption of the language menu item, naming the current language.
std::string LanguageMenuCaption();
