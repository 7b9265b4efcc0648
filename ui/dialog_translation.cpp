/*
 * Registers translations of the dialog layer's English texts. Each table entry's number is looked
 * up with SR80, converted from the ANSI code page to UTF-8 and passed to translateDlgString, which
 * overwrites the entry with the same English text. The overwrite caption comes from srx instead.
 */
#include "ui/dialog_translation.h"

#include <utility>

#include "core/code_page.h"
#include "core/language_table.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/second_string_table.h"
#include "ui/dialog_values.h"

namespace {

constexpr std::pair<std::string_view, int32_t> kBuiltInTexts[] = {
    {"Yes", 3786},
    {"No", 3787},
    {"OK", 705},
    {"Cancel", 706},
    {"An invalid number was entered.", 37940},
    {"Value entered was out of range. The acceptable range is ", 37941},
    {"to", 2399},
    {", but you entered ", 37942},
    {"The file ", 37537},
    {" already exists.  Do you want to overwrite the file?", 37538},
    {"Choose from list", 39720},
    {"Show All", 39721},
    {"Filter:", 39722},
    {"Memo:", 39723},
    {" items in list", 39724},
};
constexpr int32_t kOverwriteFileCaption = 14677;  // of the second string table

void Register(std::string_view english, const std::string& translated) {
    // A number with no text keeps the English one.
    if (!translated.empty()) {
        translateDlgString(english, AnsiToUtf8(translated));
    }
}

}  // namespace

void translateXdlg() {
    setAsianLanguage(programLanguageAsian());
    // The English keys must match kEnglishDlgStrings character for character, because
    // translateDlgString compares whole strings and quietly does nothing when a key is not found.
    for (const auto& [english, number] : kBuiltInTexts) {
        Register(english, SR80(number));
    }
    Register("Overwrite file?", srx(kOverwriteFileCaption));
}
