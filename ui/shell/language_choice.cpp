/*
 * Works out which languages the two language dialogs offer and how each list entry reads, builds
 * the message shown after a switch, and carries out the switch. The form's list comes from probing
 * for installed string modules 1 to 26, while the chooser's list comes from the language table's
 * availability plus the current language. ChangeProgramLanguage reads the old language's reboot
 * text before it changes XLanguage and reloads the string module, so the message it shows mixes
 * texts of both languages. It then writes the choice for the next start.
 */
#include "ui/shell/language_choice.h"

#include <filesystem>

#include "core/code_page.h"
#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/language_table.h"
#include "core/machine_state.h"
#include "core/message_boxes.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr int kLastModuleLetter = 26;
// Native names are strings at this base plus the language number; language 5, for example, reads
// string 2977.
constexpr int32_t kNativeNameBase = 2972;
constexpr int32_t kNewLanguageNextTime = 1626;
constexpr int32_t kRebootForNewLanguage = 1968;
constexpr int32_t kLanguageSelection = 1982;
constexpr size_t kEnglishRebootMax = 80;

bool ModuleInstalled(int language) {
    const std::filesystem::path module(LanguageModuleFile(language));
    // A module counts as installed when a file of that name is found in its folder; the file is
    // not opened.
    return FindNameInFolder(module.parent_path(), module.filename().string()).has_value();
}

std::string NativeName(int language) {
    return SR80(kNativeNameBase + language);
}

std::string NativeNameUtf8(int language) {
    return SR80Utf8(kNativeNameBase + language);
}

// The table keeps its names in Windows-1252.
std::string TableNameUtf8(int language) {
    return Utf16ToUtf8(DecodeCodePage(programLanguageName(language), 1252));
}

// Chinese or Japanese texts need the system font to show in a message box.
bool NeedsSystemFont(int language) {
    return language == 3 || language == 12 || language == 10 || language == 14;
}

}  // namespace

std::vector<uint8_t> LanguageDialogChoices() {
    // Language 0 is listed first without any probe, so the list is never empty.
    std::vector<uint8_t> choices{0};
    for (int n = 1; n <= kLastModuleLetter; ++n)
        if (ModuleInstalled(n))
            choices.push_back(static_cast<uint8_t>(n));
    return choices;
}

std::string LanguageDialogEntryText(uint8_t language) {
    if (language == 0)
        return TableNameUtf8(0);
    return NativeNameUtf8(language) + "    (" + TableNameUtf8(language) + ")";
}

std::vector<uint8_t> LanguageChooserChoices() {
    std::vector<uint8_t> choices;
    const int current = programLanguageNumber();
    for (int n = 0; n < kLanguageCount; ++n)
        if (n == current || languageIsAvailable(n))
            choices.push_back(static_cast<uint8_t>(n));
    return choices;
}

std::string LanguageChooserEntryText(uint8_t language) {
    const std::string name = "(" + TableNameUtf8(language) + ")";
    return language == 0 ? " " + name : NativeNameUtf8(language) + " " + name;
}

std::string LanguageChangedMessage(const std::string& oldRebootText, int oldLanguage,
                                   int newLanguage) {
    std::string message = SR80(kNewLanguageNextTime) + "\n" + oldRebootText;
    // The English reboot note, cut to 80 characters, is added only when neither the old nor the
    // new language is 0.
    if (oldLanguage != 0 && newLanguage != 0)
        message += "\n" + EnglishSR(kRebootForNewLanguage).substr(0, kEnglishRebootMax);
    return message;
}

bool ChangeProgramLanguage(int language) {
    // Choosing the current language changes nothing, not even the changed flag.
    if (language == XLanguage)
        return false;
    gLanguageHasBeenChanged = true;
    // Read before the switch, so this text is still in the old language.
    const std::string oldReboot = SR80(kRebootForNewLanguage);
    const int old = XLanguage;
    XLanguage = language;
    LoadLanguageDLL();
    // The font flag follows the old language because oldReboot is in it; it is reset right after,
    // so later message boxes are unaffected.
    ForceSystemFont = NeedsSystemFont(old);
    Notices().showMessage(LanguageChangedMessage(oldReboot, old, language), "");
    ForceSystemFont = false;
    // The message promised the language at the next start: say so when it
    // cannot be kept.
    if (!WriteLanguageIni(language))
        Notices().showMessage("The language choice could not be saved in " + languageIni() + ".",
                              "");
    return true;
}

std::string LanguageMenuCaption() {
    if (XLanguage == 0)
        return SR80(kLanguageSelection) + "...";
    // For a language other than 0 this reads "<selection text>  <native name>   (Language)...".
    return SR80(kLanguageSelection) + "  " + NativeName(XLanguage) + "   (Language)...";
}
