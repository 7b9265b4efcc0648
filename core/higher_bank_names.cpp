/*
 * Looks up a patch's higher-bank name by patch number, bank MSB and bank LSB in the parallel
 * HigherBank and HigherBankNames tables. A one-entry cache holds the last name found. The table
 * pointers start null, and lookups return nothing while either one is null.
 */
#include "core/higher_bank_names.h"

#include <algorithm>

#include "core/records_gen.h"

THigherBank* HigherBank = nullptr;
THigherBankNames* HigherBankNames = nullptr;

namespace {

THBPatch LastHBPAtch{};
std::string LastHBPAtchName;

}  // namespace

std::string FindName(uint8_t patchNum, uint8_t theBank0, uint8_t theBank32, int32_t& theIndex) {
    theIndex = -1;
    if (!HigherBank || !HigherBankNames)
        return {};
    // The count is capped at kHigherBankEntries, so a larger stored count cannot index past the
    // arrays.
    const int count = std::min<int>(HigherBank->NumPatchesInList, kHigherBankEntries);
    // This is a linear search, so when entries repeat, the first match gives the name and the
    // index.
    for (int i = 0; i < count; ++i) {
        if (HigherBank->Patch[i] == patchNum && HigherBank->MSB[i] == theBank0 &&
            HigherBank->LSB[i] == theBank32) {
            theIndex = i;
            return HigherBankNames->Name[i].str();
        }
    }
    return {};
}

std::string PatchNumberName(uint8_t patchNum, uint8_t theBank0, uint8_t theBank32) {
    std::string text = std::to_string(patchNum);
    // (5,0,0) gives "5: ", (5,2,0) gives "5/2: " and (5,0,3) gives "5/0/3: ".
    if (theBank0 != 0 || theBank32 != 0)
        text += "/" + std::to_string(theBank0);
    if (theBank32 != 0)
        text += "/" + std::to_string(theBank32);
    return text + ": ";
}

std::string MaybeFindHigherBankName(uint8_t patchNum, uint8_t theBank0, uint8_t theBank32,
                                    int32_t& theIndex, bool addNumbers) {
    theIndex = -1;
    // Patch 0, a patch above 128, or banks 0/0 returns empty without any lookup.
    if (patchNum == 0 || patchNum > 128 || (theBank0 == 0 && theBank32 == 0))
        return {};
    // Repeating the last found patch and banks returns the stored text without searching.
    if (LastHBPAtch.HBPatchNum == patchNum && LastHBPAtch.HBBank0MSBNum == theBank0 &&
        LastHBPAtch.HBBank32LSBNum == theBank32 && !LastHBPAtchName.empty())
        return LastHBPAtchName;
    std::string name = FindName(patchNum, theBank0, theBank32, theIndex);
    if (theIndex < 0)
        return {};
    if (addNumbers)
        name = PatchNumberName(patchNum, theBank0, theBank32) + name;
    // Only found names are cached; a miss keeps the previous entry.
    LastHBPAtchName = name;
    LastHBPAtch = THBPatch{patchNum, theBank0, theBank32};
    return name;
}

void ResetHigherBankNameCache() {
    // After this the next lookup always searches the tables.
    LastHBPAtch = THBPatch{};
    LastHBPAtchName.clear();
}
