// The user-interface texts that the platform and file utilities show, by
// their string-table number.
#pragma once

#include <string>

// The text of string-table entry `number`. Until the string table is loaded
// the English wording is taken from the table of this module.
std::string UtilityText(int number);
