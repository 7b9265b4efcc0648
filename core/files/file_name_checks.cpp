/*
 * Checks a typed file name and runs the save dialog for one file type. ValidFileName tests only
 * the name part of the path through NameIsAcceptable and tells the user when it refuses.
 * FileSaveDialogName builds a one-entry filter and calls xFileOpenOrSaveDialogNEW in save mode;
 * after a choice it makes the chosen folder current.
 */
#include "core/files/file_name_checks.h"

#include "core/files/file_dialog_names.h"
#include "core/files/path_names.h"
#include "core/flash_messages.h"
#include "core/string_lookup.h"

namespace {

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool NameIsAcceptable(std::string_view name) {
    if (name.empty() || name.front() == '.')
        return false;
    // The first nine characters of InvalidCharacters are all but the blank, which is handled
    // below.
    if (name.find_first_of(InvalidCharacters.substr(0, 9)) != std::string_view::npos)
        return false;
    const bool blank = name.find(' ') != std::string_view::npos;
    // A blank is refused only when the upper-cased extension contains "STY": "My Song.STY" is
    // refused, while "My Song.SGU" is accepted.
    return !(blank && UpperAscii(ExtensionOnly(name)).find("STY") != std::string::npos);
}

}  // namespace

bool ValidFileName(const void*, std::string_view aName) {
    if (NameIsAcceptable(FileOnly(aName)))
        return true;
    // The name shown is cut to 254 characters.
    FlashMessage("\"" + std::string(aName.substr(0, 254)) + "\": " + EnglishSR(441), 10000);
    return false;
}

std::string FileSaveDialogName(const void* theWindow, std::string_view fileName,
                               std::string_view ext, int32_t& key2Code, std::string_view tempStr) {
    // ".STY" and "STY" give the same filter and default extension.
    if (ext.starts_with('.'))
        ext.remove_prefix(1);
    const std::string kind = tempStr.empty() ? EnglishSR(2799) : std::string(tempStr);
    const std::string pattern = "*." + std::string(ext);
    // With ext "STY" and tempStr "Style" the filter is "Style (*.STY)|*.STY".
    const std::string filter = kind + " (" + pattern + ")|" + pattern;
    std::string chosen(fileName);
    if (!xFileOpenOrSaveDialogNEW(theWindow, ext, filter, chosen, true)) {
        key2Code = 1;
        return {};
    }
    JVWChgDirN(JVWPathOnly(chosen));
    key2Code = 0;
    return chosen;
}
