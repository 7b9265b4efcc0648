/*
 * Builds the text lists for the count-in pattern and instrument choices and the chord-font names,
 * all from the program's string table. A chord-font change is passed to a hook that the chord
 * sheet may install.
 */
#include "ui/shell/count_in_lists.h"

#include "core/code_page.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/string_lookup.h"

// Stays null until it is installed; while it is null, a font change only flashes a message.
void (*SetChordFontFromOldIndexHook)(int32_t index) = nullptr;

namespace {

constexpr int32_t kFirstPattern = 8855;
constexpr int32_t kPatternCount = 15;
constexpr int32_t kPatternLimit = 80;
constexpr int32_t kSideStick = 3050;
constexpr int32_t kFirstInstrument = 3048;
constexpr int32_t kInstrumentCount = 61;
constexpr int32_t kCustomFontTail = 23031;
// Chord font names by index; 0 marks the custom font, built from the record.
constexpr int32_t kChordFontTexts[] = {8894,  8895, 8896,  8897,  36214, 0,
                                       23299, 8898, 36889, 39905, 39906};
constexpr int32_t kCustomFontIndex = 5;

std::string beforeSemicolon(const std::string& text) {
    // Keeps the text up to the first ';', or all of it when there is none.
    return text.substr(0, text.find(';'));
}

}  // namespace

std::vector<std::string> LeadInPatternNames() {
    std::vector<std::string> names;
    // The first 14 patterns go through DirectSR with a limit of 80, and the last through SR80,
    // giving 15 names.
    for (int32_t i = 0; i < kPatternCount - 1; ++i)
        names.push_back(beforeSemicolon(DirectSR(kFirstPattern + i, kPatternLimit)));
    names.push_back(beforeSemicolon(SR80(kFirstPattern + kPatternCount - 1)));
    return names;
}

std::vector<std::string> LeadInInstrumentNames() {
    // The side-stick name comes first, followed by 61 instruments starting at 3048, for 62
    // entries.
    std::vector<std::string> names{SR80(kSideStick)};
    for (int32_t i = 0; i < kInstrumentCount; ++i)
        names.push_back(SR80(kFirstInstrument + i));
    return names;
}

std::string CustomFontComboString() {
    // The custom entry is "[" plus the record's face name converted to UTF-8, followed by a
    // string-table tail.
    return "[" + AnsiToUtf8(JVWI->CustomChordSheetLF.lfFaceName.text()) + SR80(kCustomFontTail);
}

std::string ChordFontName(int32_t index) {
    constexpr int32_t count = sizeof kChordFontTexts / sizeof kChordFontTexts[0];
    // An index outside the table, such as 11, gives "?".
    if (index < 0 || index >= count)
        return "?";
    if (index == kCustomFontIndex)
        return CustomFontComboString();
    return SR80(kChordFontTexts[index]);
}

void ChangeChordFontToThisIndex(int32_t index) {
    if (SetChordFontFromOldIndexHook)
        SetChordFontFromOldIndexHook(index);
    else
        FlashMessage("The chord sheet cannot change its font yet", 3000);
}
