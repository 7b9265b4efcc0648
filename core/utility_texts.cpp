/*
 * Looks up fixed English user-interface texts by string-table number from a map built once inside
 * EnglishTexts.
 */
#include "core/utility_texts.h"

#include <map>

namespace {

const std::map<int, const char*>& EnglishTexts() {
    // A function-local static is built on the first call and kept for the program's life; C++
    // initializes it exactly once even with concurrent callers, so it does not depend on the
    // start-up order of other globals.
    static const std::map<int, const char*> texts = {
        {408, "NONAME"},
        {1926, "Data Entry Error"},
        {1927, "An invalid character was typed."},
        {1928, "Number is out of range."},
        {1929, "The number should be between"},
        {1930, "and"},
        {1931, "An invalid Note String was typed."},
        {2842, " ... please wait"},
        {4186, "This function is not available on NT"},
        {4187, "This function is not available on 16 bit Windows"},
        {4188, "You need to first enable long file name support, Options-Prefs- FileNames"},
        {7358, "Select Folder"},
        {9147, "File types are now registered for songs (MGU, SGU, SG?, MG?) and Styles."},
        {9148, "You can double click on songs from Explorer to open them in Jamvera."},
        {9149, "Would you like to associate Jamvera file types with Jamvera? "},
        {9150,
         "File types are now NOT registered for songs, so they won't open up by double clicking "
         "from Explorer."},
        {9472, "Would you like to remove association of Jamvera file types from Windows?"},
        {9474,
         " The stylename has too many characters. Max is 8, with no spaces. Cannot load. Please "
         "re-name on disk and try again. "},
        {9475,
         " The stylename has too many characters. Max is 8, with no spaces. Cannot save. Please "
         "re-name on disk and try again. "},
        {22390, "JV File open dialog"},
        {22391, "JV File Save dialog"},
        {22573,
         "No spaces are allowed in stylenames, and they can be only 8 characters. The stylename "
         "is "},
        {26000, "Could Not Open This Memory Mapped File:"},
        {26001, "Error creating memory mapping"},
    };
    return texts;
}

}  // namespace

std::string UtilityText(int number) {
    const auto& texts = EnglishTexts();
    const auto it = texts.find(number);
    // Numbers missing from the map give an empty string, not an error, so callers cannot tell an
    // unknown number from an empty text.
    return it == texts.end() ? std::string() : std::string(it->second);
}
