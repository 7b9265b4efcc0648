/*
 * Answers questions about a style from the built-in style table, whose row count is StyleInfoIndex
 * held to 0..8000, or 0 with no NewVar. IsStyleDoubleOK and SuggestASoloist match StyleTableKey
 * against the stored row names exactly. IsStyle16 goes through FindIndexOfStyleName, which
 * compares an upper-cased key with each row name up to its dot.
 */
#include "arrange/builtin_style_lookups.h"

#include <filesystem>

#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "core/text_cuts.h"

std::array<bool, kSoloistRiffFiles> SoloistDiskST2Exists{};

namespace {

int32_t TableRows() {
    return NewVar ? std::clamp<int32_t>(NewVar->StyleInfoIndex, 0, 8000) : 0;
}

std::string_view RowName(int32_t row) {
    return NewVar3a->StyleInfoName[row].view();
}

// The first row whose stored name equals the key exactly (no change of case).
int32_t ExactRow(std::string_view styleName) {
    const std::string key = StyleTableKey(styleName);
    for (int32_t row = 0; row < TableRows(); ++row) {
        if (RowName(row) == key)
            return row;
    }
    return -1;
}

}  // namespace

// Worked: JAZZSWNG.STY gives JAZZSWNG; only the first twelve characters are read, and the key
// keeps at most eight.
std::string StyleTableKey(std::string_view styleName) {
    const std::string_view first12 = styleName.substr(0, 12);
    return Before('.', first12).substr(0, 8);
}

bool FindIndexOfStyleName(std::string_view styleName, int32_t& index) {
    const std::string key = AsciiUpper(StyleTableKey(styleName));
    for (int32_t row = 0; row < TableRows(); ++row) {
        if (Before('.', RowName(row)) == key) {
            index = row;
            return true;
        }
    }
    return false;
}

bool IsStyle16(std::string_view styleName, bool& forSure) {
    forSure = false;
    int32_t row = 0;
    if (TableRows() == 0 || !FindIndexOfStyleName(styleName, row))
        return false;
    // forSure tells the caller the answer came from a table row; a style that is not found gives
    // false with forSure false.
    forSure = true;
    return NewVar3->StyleInfoIs16[row];
}

bool IsStyleDoubleOK(std::string_view styleName) {
    const int32_t row = ExactRow(styleName);
    // A style with no exact row counts as allowing double time.
    return row < 0 || NewVar3->StyleInfoDoubleOK[row];
}

int32_t SuggestASoloist(std::string_view styleName, int32_t differentThanThis) {
    if (!JVWI->SoloistAutoSuggestSoloists || TableRows() == 0)
        return 0;
    const std::string key = StyleTableKey(styleName);
    int32_t answer = 0;
    // Every matching row is visited and the last one's draw wins. The exception is a row whose
    // nonzero hard number differs from differentThanThis, which is returned at once.
    for (int32_t row = 0; row < TableRows(); ++row) {
        if (RowName(row) != key)
            continue;
        const int32_t hard = NewVar3->StyleInfoSoloistHardNumber[row];
        if (hard != 0 && hard != differentThanThis)
            return hard;
        const int32_t type = std::min<int32_t>(NewVar3->xStyleInfoSoloistType[row], 36);
        const auto& suggestions = NewVar3a->SoloistSuggestionsNums[type];
        int32_t count = 0;
        // The choices are the nonzero entries before the first zero, at most eight. Redraws avoid
        // differentThanThis while another choice exists, up to 100 draws in all.
        while (count < 8 && suggestions[count] != 0)
            ++count;
        int32_t entry = suggestions[RandomInt(count)];
        for (int draws = 1;
             count > 1 && differentThanThis != 0 && entry == differentThanThis && draws < 100;
             ++draws) {
            entry = suggestions[RandomInt(count)];
        }
        answer = entry;
    }
    return answer;
}

int32_t SuggestADivareza(std::string_view, int32_t) {
    return 0;
}

const std::array<std::string_view, kSoloistRiffFiles>& SoloistRiffFileNames() {
    static const std::array<std::string_view, kSoloistRiffFiles> names{};
    return names;
}

void AssignSoloistDiskST2Exists() {
    const std::filesystem::path folder(SoloistPathSlash());
    for (int i = 0; i < kSoloistRiffFiles; ++i) {
        const std::string_view name = SoloistRiffFileNames()[i];
        // An empty name counts as absent without a disk lookup.
        SoloistDiskST2Exists[i] = !name.empty() && ResolveBareName(folder, name).has_value();
    }
}
